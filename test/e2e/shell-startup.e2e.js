import { expect, test } from '@playwright/test';
import { seedStorage } from './storage-seed.js';
import {
  callsOf,
  collectErrors,
  hostCalls,
  installFakeHost,
  recordModeEvents,
} from './shell-fake-host.js';

const shown = (page) => expect.poll(() => hostCalls(page)).toContain('set_focus');

test('first start with empty storage: Dutch, standard mode, drawer closed, then shown', async ({
  page,
}) => {
  const errors = collectErrors(page);
  await installFakeHost(page);
  await recordModeEvents(page);
  await page.goto('/');
  await shown(page);

  await expect(page.locator('html')).toHaveAttribute('lang', 'nl');
  await expect(page.locator('#modeName')).toHaveText('Standaard');
  await expect(page.locator('#view-calc')).toHaveClass(/\bactive\b/);
  await expect(page.locator('#view-calc')).toHaveClass(/\bmode-standard\b/);
  await expect(page.locator('.view.active')).toHaveCount(1);
  await expect(page.locator('#drawer')).not.toHaveClass(/\bon\b/);
  await expect(page.locator('#drawer')).toHaveAttribute('aria-hidden', 'true');
  await expect(page.locator('.drawer-item.active')).toHaveAttribute('data-mode', 'standard');
  await expect(page.locator('.version').first()).toHaveText('2.5');

  const names = await hostCalls(page);
  expect(names.indexOf('set_zoom')).toBeLessThan(names.indexOf('set_theme'));
  expect(names.indexOf('installer_language')).toBeLessThan(names.indexOf('show'));
  expect(names.indexOf('show')).toBeLessThan(names.indexOf('set_focus'));
  expect(names).not.toContain('set_always_on_top');
  expect(await callsOf(page, 'set_zoom')).toEqual([{ factor: 1 }]);
  // Silent during start-up, then announced once when the window shows.
  expect(await page.evaluate(() => window.__modes)).toEqual(['standard']);
  expect(await page.evaluate(() => localStorage.getItem('tl.installLang'))).toBeNull();
  expect(errors).toEqual([]);
});

test('the installer language is adopted once per installer choice', async ({ page }) => {
  await installFakeHost(page, { installerLanguage: 'en' });
  await page.goto('/');
  await shown(page);
  await expect(page.locator('#modeName')).toHaveText('Standard');
  await expect(page.locator('html')).toHaveAttribute('lang', 'en');
  expect(await page.evaluate(() => localStorage.getItem('tl.installLang'))).toBe('"en"');
  expect(await page.evaluate(() => App.S.lang)).toBe('en');

  // The user picks Dutch; the installer still says English.
  await page.evaluate(() => {
    App.S.lang = 'nl';
    App.save();
    App.applyLang();
  });
  await page.reload();
  await shown(page);
  await expect(page.locator('#modeName')).toHaveText('Standaard');
});

test('a stored mode and keep-on-top are restored; an unknown mode starts standard', async ({
  page,
}) => {
  await installFakeHost(page);
  await seedStorage(page, { 'tl.settings': '{"mode":"finance","ontop":true}' });
  await page.goto('/');
  await shown(page);
  await expect(page.locator('#view-finance')).toHaveClass(/\bactive\b/);
  await expect(page.locator('#modeName')).toHaveText('Financieel');
  expect(await callsOf(page, 'set_always_on_top')).toEqual([{ on: true }]);
  await expect(page.locator('#pinBtn')).toHaveClass(/\bon\b/);

  await page.evaluate(() => localStorage.setItem('tl.settings', '{"mode":"nowhere"}'));
  await page.reload();
  await expect(page.locator('#modeName')).toHaveText('Standaard');
  await expect(page.locator('#view-calc')).toHaveClass(/\bactive\b/);
});

test('in a plain browser the page starts and the maker link opens a new tab', async ({ page }) => {
  const errors = collectErrors(page);
  await page.addInitScript(() => {
    window.__opened = [];
    window.open = (url, target) => window.__opened.push([url, target]);
  });
  await page.goto('/');
  await expect(page.locator('#modeName')).toHaveText('Standaard');
  await page.locator('#menuBtn').click();
  await page.locator('#drawer .orvo-link').click();
  expect(await page.evaluate(() => window.__opened)).toEqual([['https://orvo.nl/', '_blank']]);
  await expect(page).toHaveURL(/127\.0\.0\.1/);
  expect(errors).toEqual([]);
});

test('inside the host the maker link asks the host and does not navigate', async ({ page }) => {
  await installFakeHost(page);
  await page.goto('/');
  await shown(page);
  await page.locator('#menuBtn').click();
  await page.locator('#drawer .orvo-link').click();
  await expect.poll(() => hostCalls(page)).toContain('open_orvo');
  await expect(page).toHaveURL(/127\.0\.0\.1/);
});

const BROKEN_STORAGE = {
  unavailable: () => {
    Object.defineProperty(window, 'localStorage', {
      get() {
        throw new DOMException('storage is disabled', 'SecurityError');
      },
    });
  },
  full: () => {
    Storage.prototype.setItem = () => {
      throw new DOMException('storage is full', 'QuotaExceededError');
    };
  },
};

const HOSTILE_ITEMS = {
  'settings not JSON': { 'tl.settings': '{"theme": "light",' },
  'settings a number': { 'tl.settings': '42' },
  'settings an array': { 'tl.settings': '["dark", 1]' },
  'settings null': { 'tl.settings': 'null' },
  'settings of wrong types': {
    'tl.settings': JSON.stringify({
      theme: 5,
      accent: ['#fff'],
      scale: 'big',
      anim: 'yes',
      lang: { nl: 1 },
      mode: 12,
      ontop: 'true',
      sideTab: false,
      volume: '35',
      digits: true,
    }),
  },
  'settings out of range': {
    'tl.settings': JSON.stringify({
      theme: 'purple',
      accent: 'red',
      scale: 9,
      size: 'huge',
      lang: 'de',
      mode: 'nowhere',
      sideTab: 'trash',
      volume: -50,
      digits: 400,
      decimal: ';',
    }),
  },
  'unknown keys': {
    'tl.settings': '{"__proto__": {"mode": "graph"}, "future": [1, 2], "theme": "light"}',
  },
  'other items broken': {
    'tl.installLang': '{',
    'tl.history': '"not a list"',
    'tl.memory': '{"0": 1}',
    'tl.ans': '[]',
  },
};

test.describe('hostile storage never stops the page nor a later action', () => {
  const cases = [
    ...Object.entries(BROKEN_STORAGE).map(([name, breakIt]) => [name, { breakIt }]),
    ...Object.entries(HOSTILE_ITEMS).map(([name, items]) => [name, { items }]),
  ];
  for (const [name, { breakIt, items }] of cases) {
    test(name, async ({ page }) => {
      const errors = collectErrors(page);
      await installFakeHost(page);
      if (items) await seedStorage(page, items);
      if (breakIt) await page.addInitScript(breakIt);
      await page.goto('/');
      await shown(page);
      await expect(page.locator('#modeName')).toHaveText('Standaard');
      await expect(page.locator('.view.active')).toHaveCount(1);

      await page.keyboard.press('Alt+3');
      await expect(page.locator('#modeName')).toHaveText('Programmeur');
      const before = await page.locator('html').getAttribute('data-theme');
      await page.locator('#themeBtn').click();
      await expect(page.locator('html')).not.toHaveAttribute('data-theme', before);
      await page.keyboard.press('Control+-');
      await expect(page.locator('#toast')).toHaveText(/^(90|120)%$/);
      await page.locator('#menuBtn').click();
      await expect(page.locator('#drawer')).toHaveClass(/\bon\b/);
      await page.keyboard.press('Escape');
      await page.keyboard.press('Alt+1');
      await page.locator('[data-tab="memory"]').click();
      await expect(page.locator('#memoryList')).toBeVisible();
      expect(errors).toEqual([]);
    });
  }
});
