import { expect, test } from '@playwright/test';
import { callsOf, clearHostCalls, hostCalls, installFakeHost } from './shell-fake-host.js';

const MODES = [
  ['standard', 'Standaard', 'view-calc'],
  ['scientific', 'Wetenschappelijk', 'view-calc'],
  ['programmer', 'Programmeur', 'view-calc'],
  ['graph', 'Grafieken', 'view-graph'],
  ['convert', 'Omrekenen', 'view-convert'],
  ['date', 'Datum', 'view-date'],
  ['finance', 'Financieel', 'view-finance'],
  ['stats', 'Statistiek', 'view-stats'],
];

test.beforeEach(async ({ page }) => {
  await installFakeHost(page);
  await page.goto('/');
  await expect.poll(() => hostCalls(page)).toContain('set_focus');
});

test('Alt+1 … Alt+8 switch to the modes in order, with their names', async ({ page }) => {
  for (const [i, [mode, name, view]] of [...MODES.entries()].reverse()) {
    await page.keyboard.press(`Alt+${i + 1}`);
    await expect(page.locator('#modeName')).toHaveText(name);
    await expect(page.locator('.view.active')).toHaveAttribute('id', view);
    await expect(page.locator('.drawer-item.active')).toHaveAttribute('data-mode', mode);
    if (view === 'view-calc') await expect(page.locator('#view-calc')).toHaveClass(/mode-/);
  }
  await expect(page.locator('#view-calc')).toHaveClass(/\bmode-standard\b/);
  await expect(page.locator('#view-calc')).not.toHaveClass(/mode-(scientific|programmer)/);
  expect(await page.evaluate(() => JSON.parse(localStorage.getItem('tl.settings')).mode)).toBe(
    'standard',
  );
});

test('each mode switch asks for the minimum window size and announces the mode', async ({
  page,
}) => {
  await page.evaluate(() => {
    window.__modes = [];
    App.on('mode', (mode) => window.__modes.push(mode));
  });
  await clearHostCalls(page);
  await page.keyboard.press('Alt+3');
  await page.keyboard.press('Alt+5');
  await expect.poll(() => callsOf(page, 'set_min_size')).toHaveLength(2);
  expect(await page.evaluate(() => window.__modes)).toEqual(['programmer', 'convert']);
});

test('the drawer opens and closes by menu, scrim, Escape and a mode choice', async ({ page }) => {
  const drawer = page.locator('#drawer');
  const scrim = page.locator('#scrim');
  const open = async () => {
    await page.locator('#menuBtn').click();
    await expect(drawer).toHaveClass(/\bon\b/);
    await expect(drawer).toHaveAttribute('aria-hidden', 'false');
    await expect(scrim).toHaveClass(/\bon\b/);
  };
  const closed = async () => {
    await expect(drawer).not.toHaveClass(/\bon\b/);
    await expect(drawer).toHaveAttribute('aria-hidden', 'true');
    await expect(scrim).not.toHaveClass(/\bon\b/);
  };

  await open();
  await page.locator('#menuBtn').click();
  await closed();

  await open();
  await scrim.click({ position: { x: 500, y: 300 } });
  await closed();
  await expect(page.locator('#modeName')).toHaveText('Standaard');

  await open();
  await page.keyboard.press('Escape');
  await closed();

  await open();
  await drawer.locator('[data-mode="date"]').click();
  await closed();
  await expect(page.locator('#modeName')).toHaveText('Datum');

  await open();
  await drawer.locator('[data-mode="settings"]').click();
  await expect(page.locator('#view-settings')).toHaveClass(/\bactive\b/);
  await expect(page.locator('#modeName')).toHaveText('Instellingen');
});

test('the global shortcuts also work while a field has the focus', async ({ page }) => {
  await page.evaluate(() => {
    const field = document.createElement('input');
    field.id = 'probe';
    document.getElementById('view-calc').append(field);
  });
  await page.locator('#probe').focus();
  await page.keyboard.press('Alt+6');
  await expect(page.locator('#modeName')).toHaveText('Datum');
  await page.keyboard.press('Control+=');
  await expect(page.locator('#toast')).toHaveText('110%');
});

test('the side panel tabs show their list and name the clear button', async ({ page }) => {
  const clear = page.locator('#sideClear');
  await expect(page.locator('[data-tab="history"]')).toHaveClass(/\bactive\b/);
  await expect(page.locator('#memoryList')).toBeHidden();
  await expect(clear).toHaveAttribute('title', 'Geschiedenis wissen');

  await page.locator('[data-tab="memory"]').click();
  await expect(page.locator('[data-tab="memory"]')).toHaveClass(/\bactive\b/);
  await expect(page.locator('[data-tab="history"]')).not.toHaveClass(/\bactive\b/);
  await expect(page.locator('#memoryList')).toBeVisible();
  await expect(page.locator('#historyList')).toBeHidden();
  await expect(clear).toHaveAttribute('title', 'Geheugen wissen');
  await expect(clear).toHaveAttribute('aria-label', 'Geheugen wissen');

  await page.reload();
  await expect(page.locator('[data-tab="memory"]')).toHaveClass(/\bactive\b/);
  await expect(page.locator('#memoryList')).toBeVisible();
});

test('the window buttons ask the host; the history button is never shown', async ({ page }) => {
  await expect(page.locator('#historyBtn')).toBeHidden();
  await clearHostCalls(page);
  await page.locator('#minBtn').click();
  await page.locator('#maxBtn').click();
  await page.locator('#closeBtn').click();
  await expect.poll(() => hostCalls(page)).toEqual(['minimize', 'toggle_maximize', 'close']);
});

test('the pin button keeps the window on top and says so', async ({ page }) => {
  const pin = page.locator('#pinBtn');
  await clearHostCalls(page);
  await pin.click();
  await expect(pin).toHaveClass(/\bon\b/);
  await expect(pin).toHaveAttribute('title', 'Niet meer bovenop');
  await expect(pin).toHaveAttribute('aria-pressed', 'true');
  await expect(page.locator('#toast')).toHaveText('Altijd bovenop');
  await pin.click();
  await expect(pin).not.toHaveClass(/\bon\b/);
  await expect(pin).toHaveAttribute('title', 'Altijd bovenop');
  await expect(page.locator('#toast')).toHaveText('Niet meer bovenop');
  expect(await callsOf(page, 'set_always_on_top')).toEqual([{ on: true }, { on: false }]);
  expect(await page.evaluate(() => App.S.ontop)).toBe(false);
});

test('the title bar is a drag region; its buttons are not', async ({ page }) => {
  const marked = await page.evaluate(() =>
    [...document.querySelectorAll('[data-drag-region]')].map((el) => el.tagName),
  );
  expect(marked).toContain('HEADER');
  expect(marked).not.toContain('BUTTON');
});

test('a visit to another view keeps the input; only crossing to the other kind of calculator empties it', async ({
  page,
}) => {
  const expr = () => page.evaluate(() => CalcTest.record.expr);
  await page.keyboard.press('Alt+3');
  await page.keyboard.type('77');
  await expect.poll(expr).toBe('77');
  for (const mode of ['settings', 'graph', 'stats']) {
    await page.evaluate((m) => App.setMode(m), mode);
    await page.keyboard.press('Alt+3');
    await expect.poll(expr, mode).toBe('77');
  }
  await page.evaluate(() => App.setMode('settings'));
  await page.keyboard.press('Alt+1');
  await expect.poll(expr).toBe('');
  await page.keyboard.type('12');
  await page.keyboard.press('Alt+5');
  await page.keyboard.press('Alt+2');
  await expect.poll(expr).toBe('12');
});
