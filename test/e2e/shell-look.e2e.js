import { expect, test } from '@playwright/test';
import { EN } from '../../shell/i18n/en.js';
import { callsOf, clearHostCalls, hostCalls, installFakeHost } from './shell-fake-host.js';

const rootVar = (page, name) =>
  page.evaluate((n) => getComputedStyle(document.documentElement).getPropertyValue(n).trim(), name);
const themeIcon = (page) => page.locator('#themeBtn use').getAttribute('href');

test('the theme button makes the other theme an explicit choice', async ({ page }) => {
  await installFakeHost(page);
  await page.emulateMedia({ colorScheme: 'light' });
  await page.goto('/');
  await expect.poll(() => hostCalls(page)).toContain('set_focus');
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
  expect(await themeIcon(page)).toBe('#i-moon');
  expect(await rootVar(page, '--accent-text')).toBe('#007DAE');
  expect(await page.evaluate(() => [App.accentRgb, App.accentText])).toEqual([
    '0, 183, 255',
    '#007DAE',
  ]);

  await clearHostCalls(page);
  await page.locator('#themeBtn').click();
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
  expect(await themeIcon(page)).toBe('#i-sun');
  expect(await rootVar(page, '--accent-text')).toBe('#00B7FF');
  expect(await rootVar(page, '--bg')).toBe('#05070a');
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('tl.settings')).theme)).toBe(
    'dark',
  );
  expect(await callsOf(page, 'set_theme')).toEqual([{ theme: 'dark' }]);

  // An explicit theme no longer follows the system.
  await page.emulateMedia({ colorScheme: 'light' });
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
});

test('the automatic theme follows a change of the system colour scheme', async ({ page }) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await page.goto('/');
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
  await page.evaluate(() => {
    window.__themes = [];
    App.on('theme', (theme) => window.__themes.push(theme));
  });
  await page.emulateMedia({ colorScheme: 'dark' });
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'dark');
  expect(await page.evaluate(() => window.__themes)).toEqual(['dark']);
  expect(await rootVar(page, '--panel')).toBe('#0a0f14');
});

test('accent and effect switches land on the root', async ({ page }) => {
  await page.goto('/');
  await page.evaluate(() => {
    Object.assign(App.S, { accent: '#a67cff', anim: false, ripple: false, glow: true });
    App.applyTheme();
  });
  expect(await rootVar(page, '--accent')).toBe('#a67cff');
  expect(await rootVar(page, '--accent-rgb')).toBe('166, 124, 255');
  expect(await rootVar(page, '--accent-2')).toBe('#FF3D9A');
  const classes = await page.locator('html').getAttribute('class');
  expect(classes.split(' ').sort()).toEqual(['glow', 'no-anim']);
});

test('a language switch relabels texts, tooltips and accessible names', async ({ page }) => {
  await page.goto('/');
  await expect(page.locator('#menuBtn')).toHaveAttribute('title', 'Menu');
  await expect(page.locator('#minBtn')).toHaveAttribute('aria-label', 'Minimaliseren');
  await page.evaluate(() => {
    App.S.lang = 'en';
    App.save();
    App.applyLang();
  });
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  await expect(page.locator('#modeName')).toHaveText('Standard');
  await expect(page.locator('#drawer [data-mode="graph"] span')).toHaveText('Graphing');
  await expect(page.locator('[data-tab="memory"]')).toHaveText('Memory');

  const bound = await page.evaluate(() =>
    [...document.querySelectorAll('[data-i18n-title]')].map((el) => [
      el.dataset.i18nTitle,
      el.title,
      el.getAttribute('aria-label'),
    ]),
  );
  expect(bound.length).toBeGreaterThanOrEqual(10);
  for (const [key, title, label] of bound) {
    expect(title, key).toBe(EN[key]);
    expect(label, key).toBe(EN[key]);
  }
  expect(await page.evaluate(() => App.dec)).toBe('.');
});

test('keyboard zoom inside the host zooms the web view and resizes the window', async ({
  page,
}) => {
  await installFakeHost(page);
  await page.goto('/');
  await expect.poll(() => hostCalls(page)).toContain('set_focus');
  await clearHostCalls(page);

  await page.keyboard.press('Control+=');
  await expect(page.locator('#toast')).toHaveText('110%');
  await expect.poll(() => callsOf(page, 'set_size')).toEqual([{ width: 770, height: 770 }]);
  expect(await callsOf(page, 'set_zoom')).toEqual([{ factor: 1.1 }]);
  expect(await page.evaluate(() => [App.scale, App.cssZoom, App.S.size])).toEqual([
    1.1,
    1,
    'custom',
  ]);

  await page.keyboard.press('Control+0');
  await expect(page.locator('#toast')).toHaveText('100%');
  expect(await page.evaluate(() => [App.scale, App.S.size])).toEqual([1, 'm']);
});

test('zoom steps and presets resize the window around the page', async ({ page }) => {
  await installFakeHost(page, { inner: { width: 1800, height: 1600 }, factor: 2 });
  await page.goto('/');
  await page.evaluate(() => localStorage.setItem('tl.settings', '{"scale":1.2,"size":"custom"}'));
  await page.reload();
  await expect.poll(() => hostCalls(page)).toContain('set_focus');
  await clearHostCalls(page);

  // 900 × 800 logical pixels grow by 1.3 / 1.2 in each direction.
  await page.keyboard.press('Control+=');
  await expect(page.locator('#toast')).toHaveText('130%');
  await expect.poll(() => callsOf(page, 'set_size')).toEqual([{ width: 975, height: 867 }]);
  expect(await page.evaluate(() => App.S.size)).toBe('xl');

  await clearHostCalls(page);
  await page.evaluate(() => App.setSizePreset('l'));
  await expect.poll(() => callsOf(page, 'set_size')).toEqual([{ width: 700, height: 700 }]);
  expect(await callsOf(page, 'set_zoom')).toEqual([{ factor: 1.15 }]);
  expect(await page.evaluate(() => [App.scale, App.S.scale, App.S.size])).toEqual([
    1.15,
    1.15,
    'l',
  ]);
});

test('keyboard zoom in a plain browser zooms the page itself, within its limits', async ({
  page,
}) => {
  await page.goto('/');
  for (const key of ['Control+=', 'Control+Shift+=', 'Control+=']) await page.keyboard.press(key);
  await expect(page.locator('#toast')).toHaveText('130%');
  expect(await page.evaluate(() => [App.scale, App.cssZoom, App.S.size])).toEqual([1.3, 1.3, 'xl']);
  expect(await rootVar(page, '--z')).toBe('1.3');

  // Nothing happens beyond the limit: no new toast.
  await page.evaluate(() => App.toast('probe'));
  await page.keyboard.press('Control+=');
  await expect(page.locator('#toast')).toHaveText('probe');

  for (let i = 0; i < 5; i += 1) await page.keyboard.press('Control+-');
  await expect(page.locator('#toast')).toHaveText('90%');
  expect(await page.evaluate(() => App.S.size)).toBe('s');
});

/** Sizes of the shell's regions in page pixels. */
function measure(page) {
  return page.evaluate(() => {
    const box = (sel) => document.querySelector(sel).getBoundingClientRect();
    const style = (sel) => getComputedStyle(document.querySelector(sel));
    return {
      titleBar: box('.titlebar').height,
      drawerTop: parseFloat(style('#drawer').top),
      product: style('.product').display,
      modeName: style('#modeName').display,
      modeRule: style('#modeName').borderLeftWidth,
      viewPad: style('#view-calc').paddingLeft,
      side: box('#sidePanel').width,
      bodyHeight: box('body').height,
    };
  });
}

const LIMITS = [
  [
    700,
    700,
    {
      titleBar: 44,
      drawerTop: 44,
      product: 'block',
      modeName: 'block',
      modeRule: '1px',
      viewPad: '10px',
      side: 259,
      bodyHeight: 700,
    },
  ],
  [
    540,
    540,
    {
      titleBar: 40,
      drawerTop: 40,
      product: 'block',
      modeName: 'block',
      modeRule: '1px',
      viewPad: '10px',
      side: 210,
      bodyHeight: 540,
    },
  ],
  [
    380,
    700,
    {
      titleBar: 44,
      drawerTop: 44,
      product: 'none',
      modeName: 'block',
      modeRule: '0px',
      viewPad: '6px',
      side: 210,
      bodyHeight: 700,
    },
  ],
  [
    330,
    480,
    {
      titleBar: 36,
      drawerTop: 36,
      product: 'none',
      modeName: 'none',
      modeRule: '0px',
      viewPad: '6px',
      side: 210,
      bodyHeight: 480,
    },
  ],
];

test.describe('responsive limits in page pixels', () => {
  for (const [width, height, expected] of LIMITS) {
    test(`${width} × ${height}`, async ({ page }) => {
      await page.setViewportSize({ width, height });
      await page.goto('/');
      await expect(page.locator('#modeName')).toHaveText('Standaard');
      expect(await measure(page)).toEqual(expected);
    });
  }

  test('700 × 700 at zoom 1.3 in a plain browser offers about 538 page pixels', async ({
    page,
  }) => {
    await page.goto('/');
    await page.evaluate(() => localStorage.setItem('tl.settings', '{"scale":1.3,"size":"xl"}'));
    await page.reload();
    await expect(page.locator('#modeName')).toHaveText('Standaard');
    const sizes = await page.evaluate(() => ({
      titleBar: parseFloat(getComputedStyle(document.querySelector('.titlebar')).height),
      body: parseFloat(getComputedStyle(document.body).height),
    }));
    expect(sizes.titleBar).toBe(40);
    expect(Math.round(sizes.body)).toBe(538);
  });
});

test('the pointer light follows the pointer while the glow is on', async ({ page }) => {
  await page.goto('/');
  const light = page.locator('#cursorLight');
  const state = () =>
    light.evaluate((el) => [
      el.classList.contains('on'),
      el.style.getPropertyValue('--x'),
      el.style.getPropertyValue('--y'),
      getComputedStyle(el).transitionDuration,
    ]);
  await page.mouse.move(300, 200);
  expect(await state()).toEqual([true, '300px', '200px', '0.4s']);
  await expect(light).toHaveCSS('opacity', '1');

  await page.evaluate(() => {
    App.S.glow = false;
    App.applyTheme();
  });
  await expect(light).toHaveCSS('opacity', '0');
});
