// The compact window: offered while kept on top in a calculator mode, it
// shrinks the window through the host and shows only the display and keypad.
import { expect, test } from '@playwright/test';
import { auditFindings } from './axe-helpers.js';
import { seedStorage } from './storage-seed.js';
import {
  callsOf,
  clearHostCalls,
  collectErrors,
  hostCalls,
  installFakeHost,
} from './shell-fake-host.js';

const shown = (page) => expect.poll(() => hostCalls(page)).toContain('set_focus');

async function open(page, settings) {
  await installFakeHost(page);
  await seedStorage(page, { 'tl.settings': JSON.stringify({ anim: false, ...settings }) });
  await page.goto('/');
  await shown(page);
}

/** The host calls that size the window, in order. */
async function sizingCalls(page) {
  const calls = await page.evaluate(() => window.__host.calls);
  return calls
    .filter((c) => c.name === 'set_compact' || c.name === 'set_min_size')
    .map((c) => [c.name, c.args]);
}

test('pin, shrink, expand: by button and by Alt+C, in both languages', async ({ page }) => {
  const errors = collectErrors(page);
  await open(page, { lang: 'en' });
  const button = page.locator('#compactBtn');
  await expect(button).toBeHidden();

  await page.locator('#pinBtn').click();
  await expect(button).toBeVisible();
  await expect(button).toHaveAttribute('aria-label', 'Compact window (Alt+C)');
  await clearHostCalls(page);
  await button.click();
  await expect(page.locator('html')).toHaveClass(/\bcompact\b/);
  await expect(page.locator('#sidePanel')).toBeHidden();
  await expect(page.locator('#menuBtn')).toBeHidden();
  await expect(page.locator('#keypad')).toBeVisible();
  await expect(button).toHaveAttribute('aria-label', 'Full window (Alt+C)');
  // The minimum comes down before the window shrinks.
  await expect
    .poll(() => sizingCalls(page))
    .toEqual([
      ['set_min_size', { width: 260, height: 400 }],
      ['set_compact', { on: true, width: 320, height: 480 }],
    ]);

  // Keys still reach the calculator, and Alt+C brings the full window back.
  await page.keyboard.type('12+3=');
  await expect(page.locator('#result')).toHaveText('15');
  await clearHostCalls(page);
  await page.keyboard.press('Alt+c');
  await expect(page.locator('html')).not.toHaveClass(/\bcompact\b/);
  await expect(page.locator('#sidePanel')).toBeVisible();
  // The full window's minimum (limited by the test's small screen) once it has grown.
  await expect.poll(async () => (await sizingCalls(page)).length).toBe(2);
  const [expand, minimum] = await sizingCalls(page);
  expect(expand).toEqual(['set_compact', { on: false }]);
  expect(minimum[0]).toBe('set_min_size');
  expect(minimum[1].width).toBeGreaterThan(600);

  await page.locator('#setLang [data-v="nl"]').evaluate((b) => b.click());
  await expect(button).toHaveAttribute('aria-label', 'Compact venster (Alt+C)');
  expect(await page.evaluate(() => App.S.compact)).toBe(false);
  expect(errors).toEqual([]);
});

test('unpinning or leaving the calculator modes expands; elsewhere it is not offered', async ({
  page,
}) => {
  await open(page, { ontop: true, compact: true, mode: 'scientific' });
  await expect(page.locator('html')).toHaveClass(/\bcompact\b/);
  await page.locator('#pinBtn').click();
  await expect(page.locator('html')).not.toHaveClass(/\bcompact\b/);
  await expect(page.locator('#compactBtn')).toBeHidden();
  expect(await callsOf(page, 'set_compact')).toContainEqual({ on: false });

  await page.locator('#pinBtn').click();
  await page.keyboard.press('Alt+c');
  await expect(page.locator('html')).toHaveClass(/\bcompact\b/);
  await page.keyboard.press('Alt+5');
  await expect(page.locator('#view-convert')).toHaveClass(/\bactive\b/);
  await expect(page.locator('html')).not.toHaveClass(/\bcompact\b/);
  await expect(page.locator('#compactBtn')).toBeHidden();
  await page.keyboard.press('Alt+c');
  await expect(page.locator('html')).not.toHaveClass(/\bcompact\b/);
});

test('a window closed compact opens compact, at its own remembered size, before it shows', async ({
  page,
}) => {
  await open(page, { ontop: true, compact: true, compactW: 360, compactH: 520 });
  await expect(page.locator('html')).toHaveClass(/\bcompact\b/);
  const names = await hostCalls(page);
  expect(names.indexOf('set_compact')).toBeLessThan(names.indexOf('show'));
  expect(await callsOf(page, 'set_compact')).toEqual([{ on: true, width: 360, height: 520 }]);
});

for (const theme of ['light', 'dark']) {
  test(`the compact window passes the accessibility audit (${theme})`, async ({ page }) => {
    await page.setViewportSize({ width: 320, height: 480 });
    for (const mode of ['standard', 'programmer']) {
      await open(page, { ontop: true, compact: true, theme, mode });
      await expect(page.locator('html')).toHaveClass(/\bcompact\b/);
      expect(await auditFindings(page, 'body')).toEqual([]);
    }
  });
}
