// The settings view in Chromium: every control changes its setting at once,
// shows its effect, and is still in force after a reload; the sound switch
// and the volume slider heard on the audio graph; the reset of all settings.
import { expect, test } from '@playwright/test';
import { EN } from '../../shell/i18n/en.js';
import { NL } from '../../shell/i18n/nl.js';
import { recordClickSounds, takeSounds } from './keypad-helpers.js';
import { callsOf, installFakeHost } from './shell-fake-host.js';
import { seedStorage } from './storage-seed.js';

test.describe.configure({ timeout: 90_000 });

const HISTORY = [{ expr: '1234.5678*1', result: 1234.5678, ts: 1, angle: 'deg', mode: 'standard' }];
const MEMORY = [9876.54321];

/**
 * Opens the settings view with these settings stored, one history entry and
 * one memory value, and a display that shows 1234.5678.
 */
async function openSettings(page, settings = {}, { host = false } = {}) {
  if (host) await installFakeHost(page);
  await seedStorage(page, {
    'tl.settings': JSON.stringify({ lang: 'en', theme: 'dark', mode: 'settings', ...settings }),
    'tl.history': JSON.stringify(HISTORY),
    'tl.memory': JSON.stringify(MEMORY),
  });
  await recordClickSounds(page);
  await page.goto('/');
  await showNumber(page);
}

/** Once the settings view is up, the calculator's input becomes 1234.5678. */
async function showNumber(page) {
  await expect(page.locator('#view-settings')).toBeVisible();
  await page.evaluate(() => {
    for (const action of 'd:1 d:2 d:3 d:4 dot d:5 d:6 d:7 d:8'.split(' ')) CalcTest.act(action);
  });
}

const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('tl.settings')));
const rootVar = (page, name) =>
  page.evaluate((n) => getComputedStyle(document.documentElement).getPropertyValue(n).trim(), name);
const highlighted = (page, control) => page.locator(`#${control} [aria-pressed="true"]`);

/** The numbers on screen: display, keypad decimal key, history and memory lists. */
async function numbersShown(page) {
  return page.evaluate(() => ({
    result: document.getElementById('result').textContent,
    dot: document.querySelector('#keypad [data-act="dot"]').textContent,
    history: document.querySelector('#historyList .hr').textContent,
    memory: document.querySelector('#memoryList .mv').textContent,
  }));
}

/** Every text bound to a key, and the tooltips, against a language's table. */
async function textsAgainst(page, table) {
  return page.evaluate((strings) => {
    const wrong = [];
    for (const el of document.querySelectorAll('[data-i18n]')) {
      if (el.textContent !== strings[el.dataset.i18n]) wrong.push(el.dataset.i18n);
    }
    for (const el of document.querySelectorAll('[data-i18n-title]')) {
      const text = strings[el.dataset.i18nTitle];
      if (el.title !== text || el.getAttribute('aria-label') !== text) {
        wrong.push(el.dataset.i18nTitle);
      }
    }
    return wrong;
  }, table);
}

// Each control: the settings it starts from, what the user does, what is then
// stored, what it does to the page (checked again after the reload), and how
// the control shows it after the reload.
const CONTROLS = [
  {
    name: 'theme',
    act: (page) => page.locator('#setTheme [data-v="light"]').click(),
    stored: { theme: 'light' },
    effect: async (page) => {
      await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
      expect(await rootVar(page, '--accent-text')).toBe('#007DAE');
    },
    control: (page) => expect(highlighted(page, 'setTheme')).toHaveAttribute('data-v', 'light'),
  },
  {
    name: 'accent swatch',
    settings: { theme: 'light' },
    act: (page) => page.locator('#setAccent [data-v="#A67CFF"]').click(),
    stored: { accent: '#A67CFF' },
    effect: async (page) => {
      expect(await rootVar(page, '--accent')).toBe('#A67CFF');
      expect(await rootVar(page, '--accent-text')).toBe('#7A5BBB');
      expect(await rootVar(page, '--accent-2')).toBe('#FF3D9A');
    },
    control: async (page) => {
      await expect(highlighted(page, 'setAccent')).toHaveAttribute('data-v', '#A67CFF');
      await expect(page.locator('#setAccent .custom')).not.toHaveClass(/\bon\b/);
    },
  },
  {
    name: 'custom colour',
    act: (page) => page.locator('#setAccentPick').fill('#ff8000'),
    stored: { accent: '#FF8000' },
    effect: async (page) => expect(await rootVar(page, '--accent')).toBe('#FF8000'),
    control: async (page) => {
      await expect(page.locator('#setAccent .custom')).toHaveClass(/\bon\b/);
      await expect(highlighted(page, 'setAccent')).toHaveCount(0);
    },
  },
  {
    name: 'size',
    act: (page) => page.locator('#setSize [data-v="l"]').click(),
    stored: { size: 'l', scale: 1.15 },
    effect: async (page) => {
      expect(await page.evaluate(() => App.scale)).toBe(1.15);
      expect(await page.evaluate(() => document.documentElement.style.zoom)).toBe('1.15');
    },
    control: (page) => expect(highlighted(page, 'setSize')).toHaveAttribute('data-v', 'l'),
  },
  {
    name: 'animations switch',
    act: (page) => page.locator('#setAnim').uncheck(),
    stored: { anim: false },
    effect: (page) => expect(page.locator('html')).toHaveClass(/\bno-anim\b/),
    control: (page) => expect(page.locator('#setAnim')).not.toBeChecked(),
  },
  {
    name: 'ripple switch',
    act: (page) => page.locator('#setRipple').uncheck(),
    stored: { ripple: false },
    effect: async (page) => {
      await expect(page.locator('html')).not.toHaveClass(/\bripple\b/);
      expect(await page.evaluate(() => Feedback.cfg.ripple)).toBe(false);
    },
    control: (page) => expect(page.locator('#setRipple')).not.toBeChecked(),
  },
  {
    name: 'light trail switch',
    act: (page) => page.locator('#setGlow').uncheck(),
    stored: { glow: false },
    effect: (page) => expect(page.locator('html')).not.toHaveClass(/\bglow\b/),
    control: (page) => expect(page.locator('#setGlow')).not.toBeChecked(),
  },
  {
    name: 'sound switch',
    act: (page) => page.locator('#setSound').uncheck(),
    stored: { sound: false },
    effect: async (page) => expect(await page.evaluate(() => Feedback.cfg.sound)).toBe(false),
    control: (page) => expect(page.locator('#setSound')).not.toBeChecked(),
  },
  {
    name: 'volume slider',
    act: (page) => page.locator('#setVolume').fill('80'),
    stored: { volume: 80 },
    effect: async (page) => expect(await page.evaluate(() => Feedback.cfg.volume)).toBe(0.8),
    control: (page) => expect(page.locator('#setVolume')).toHaveValue('80'),
  },
  {
    name: 'grouping switch',
    act: (page) => page.locator('#setGrouping').uncheck(),
    stored: { grouping: false },
    effect: async (page) =>
      expect(await numbersShown(page)).toEqual({
        result: '1234.5678',
        dot: '.',
        history: '1234.5678',
        memory: '9876.54321',
      }),
    control: (page) => expect(page.locator('#setGrouping')).not.toBeChecked(),
  },
  {
    name: 'decimal separator "." in Dutch',
    settings: { lang: 'nl' },
    act: (page) => page.locator('#setDecimal [data-v="."]').click(),
    stored: { decimal: '.' },
    effect: async (page) =>
      expect(await numbersShown(page)).toEqual({
        result: '1,234.5678',
        dot: '.',
        history: '1,234.5678',
        memory: '9,876.54321',
      }),
    control: (page) => expect(highlighted(page, 'setDecimal')).toHaveAttribute('data-v', '.'),
  },
  {
    name: 'maximum decimals',
    act: (page) => page.locator('#setDigits').selectOption('2'),
    stored: { digits: 2 },
    effect: async (page) =>
      expect(await numbersShown(page)).toEqual({
        result: '1,234.57',
        dot: '.',
        history: '1,234.57',
        memory: '9,876.54',
      }),
    control: (page) => expect(page.locator('#setDigits')).toHaveValue('2'),
  },
  {
    name: 'language',
    settings: { lang: 'nl' },
    act: (page) => page.locator('#setLang [data-v="en"]').click(),
    stored: { lang: 'en' },
    effect: async (page) => {
      expect(await textsAgainst(page, EN)).toEqual([]);
      await expect(page.locator('#setDigits option').first()).toHaveText('Automatic');
      await expect(page.locator('#modeName')).toHaveText('Settings');
      await expect(page.locator('html')).toHaveAttribute('lang', 'en');
    },
    control: (page) => expect(highlighted(page, 'setLang')).toHaveAttribute('data-v', 'en'),
  },
  {
    name: 'keep-on-top switch',
    host: true,
    act: (page) => page.locator('#setOnTop').check(),
    stored: { ontop: true },
    effect: async (page) => {
      await expect.poll(() => callsOf(page, 'set_always_on_top')).toContainEqual({ on: true });
      await expect(page.locator('#pinBtn')).toHaveClass(/\bon\b/);
      await expect(page.locator('#pinBtn')).toHaveAttribute('title', 'Stop keeping on top');
    },
    control: (page) => expect(page.locator('#setOnTop')).toBeChecked(),
  },
];

test.describe('each control takes effect at once and is kept', () => {
  for (const { name, settings, host, act, stored: expected, effect, control } of CONTROLS) {
    test(name, async ({ page }) => {
      await openSettings(page, settings, { host });
      await act(page);
      expect(await stored(page)).toMatchObject(expected);
      await effect(page);
      await page.reload();
      await showNumber(page);
      await control(page);
      if (name !== 'custom colour') await effect(page);
    });
  }
});

test('the decimal separator "auto" follows the language again', async ({ page }) => {
  await openSettings(page, { lang: 'nl', decimal: '.' });
  await page.locator('#setDecimal [data-v="auto"]').click();
  expect(await numbersShown(page)).toEqual({
    result: '1.234,5678',
    dot: ',',
    history: '1.234,5678',
    memory: '9.876,54321',
  });
  expect(await textsAgainst(page, NL)).toEqual([]);
  await expect(page.locator('#setDigits option').first()).toHaveText('Automatisch');
});

test('a palette swatch takes the highlight back from the custom colour', async ({ page }) => {
  await openSettings(page, { accent: '#123456' });
  await expect(page.locator('#setAccent .custom')).toHaveClass(/\bon\b/);
  // the picker is not set from the accent
  await expect(page.locator('#setAccentPick')).not.toHaveValue('#123456');
  await page.locator('#setAccent [data-v="#31D0A1"]').click();
  await expect(page.locator('#setAccent .custom')).not.toHaveClass(/\bon\b/);
  await expect(highlighted(page, 'setAccent')).toHaveAttribute('data-v', '#31D0A1');
});

test('the sound switch plays the equals voice only when switched on', async ({ page }) => {
  await openSettings(page, { sound: false });
  await takeSounds(page);
  await page.locator('#setSound').check();
  expect(await stored(page)).toMatchObject({ sound: true });
  expect(await takeSounds(page)).toEqual(['equals']);
  await page.locator('#setSound').uncheck();
  expect(await takeSounds(page)).toEqual([]);
  expect(await page.evaluate(() => Feedback.cfg.sound)).toBe(false);
});

test('the volume slider sounds one sample when released, not while it moves', async ({ page }) => {
  await openSettings(page);
  const slider = page.locator('#setVolume');
  await takeSounds(page);
  await slider.evaluate((el) => {
    for (const value of ['50', '60', '70']) {
      el.value = value;
      el.dispatchEvent(new Event('input', { bubbles: true }));
    }
  });
  expect(await page.evaluate(() => [App.S.volume, Feedback.cfg.volume])).toEqual([70, 0.7]);
  expect(await takeSounds(page)).toEqual([]);
  await slider.dispatchEvent('change');
  expect(await takeSounds(page)).toEqual(['digit']);
});

test('no size button is highlighted after a keyboard zoom', async ({ page }) => {
  await openSettings(page);
  await expect(highlighted(page, 'setSize')).toHaveAttribute('data-v', 'm');
  await page.keyboard.press('Control+=');
  await expect(page.locator('#toast')).toHaveText('110%');
  await expect(highlighted(page, 'setSize')).toHaveCount(0);
  await expect(page.locator('#setSize .on')).toHaveCount(0);
  await page.keyboard.press('Control+0');
  await expect(highlighted(page, 'setSize')).toHaveAttribute('data-v', 'm');
});

test('reset restores every setting but keeps mode, lists, answer and tool states', async ({
  page,
}) => {
  await page.emulateMedia({ colorScheme: 'light' });
  await installFakeHost(page);
  const kept = {
    'tl.history': JSON.stringify(HISTORY),
    'tl.memory': JSON.stringify(MEMORY),
    'tl.ans': '42',
    'tl.installLang': '"en"',
    'tl.conv': '{"cat":"mass"}',
    'tl.finTab': '"loan"',
    'tl.stats': '"1 2 3"',
    'tl.graph': '{"fns":[]}',
  };
  const changed = {
    theme: 'dark',
    accent: '#FF667D',
    size: 'xl',
    scale: 1.3,
    anim: false,
    ripple: false,
    glow: false,
    sound: false,
    volume: 80,
    grouping: false,
    decimal: '.',
    digits: 2,
    lang: 'en',
    ontop: true,
    compactW: 400,
    compactH: 600,
    mode: 'programmer',
    angle: 'rad',
    fe: true,
    sideTab: 'memory',
    base: 16,
    word: 'byte',
  };
  await seedStorage(page, { 'tl.settings': JSON.stringify(changed), ...kept });
  await page.goto('/');
  await expect(page.locator('#progPanel')).toBeVisible();
  await page.locator('#menuBtn').click();
  await page.locator('#drawer [data-mode="settings"]').click();
  await page.locator('#setReset').click();

  expect(await stored(page)).toEqual({
    theme: 'auto',
    accent: '#00B7FF',
    size: 'm',
    scale: 1,
    anim: true,
    ripple: true,
    glow: true,
    sound: true,
    volume: 35,
    grouping: true,
    decimal: 'auto',
    digits: 'auto',
    lang: 'nl',
    ontop: false,
    compact: false,
    compactW: 320,
    compactH: 480,
    mode: 'settings',
    angle: 'deg',
    fe: false,
    sideTab: 'history',
    base: 10,
    word: 'qword',
  });
  expect(await page.evaluate(() => App.scale)).toBe(1);
  await expect(page.locator('html')).toHaveAttribute('data-theme', 'light');
  await expect(page.locator('html')).not.toHaveClass(/\bno-anim\b/);
  await expect(page.locator('#modeName')).toHaveText('Instellingen');
  expect(await page.evaluate(() => ({ ...Feedback.cfg }))).toEqual({
    sound: true,
    volume: 0.35,
    ripple: true,
  });
  await expect.poll(() => callsOf(page, 'set_always_on_top')).toContainEqual({ on: false });
  await expect
    .poll(async () => (await callsOf(page, 'set_size')).at(-1))
    .toEqual({ width: 700, height: 700 });
  await expect(page.locator('#setOnTop')).not.toBeChecked();
  await expect(page.locator('#pinBtn')).not.toHaveClass(/\bon\b/);
  for (const [key, text] of Object.entries(kept)) {
    expect(await page.evaluate((k) => localStorage.getItem(k), key)).toBe(text);
  }

  await page.keyboard.press('Alt+3');
  await expect(page.locator('#bases .base-label.on')).toHaveText('DEC');
  await expect(page.locator('#keypad [data-act="word"]')).toHaveText('QWORD');
});
