// Shared steps of the tool view tests: the page opened in a tool mode with
// given settings, a clipboard of the test's own, and the sounds it plays.
import { expect } from '@playwright/test';
import { KIND_OF_PITCH, recordSounds } from './keypad-helpers.js';
import { seedStorage } from './storage-seed.js';

export { takeSounds } from './keypad-helpers.js';

/**
 * Opens the page in a mode with these settings (Dutch unless given) and
 * further storage items (raw texts), and waits for start-up to end.
 */
export async function openTool(page, mode, settings = {}, items = {}) {
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await seedStorage(page, {
    'tl.settings': JSON.stringify({ mode, anim: false, ...settings }),
    ...items,
  });
  await page.addInitScript(() => {
    window.__clipboard = [];
    navigator.clipboard.writeText = async (text) => {
      window.__clipboard.push(text);
    };
  });
  await page.addInitScript(recordSounds, KIND_OF_PITCH);
  await page.goto('/');
  await expect(page.locator('html')).not.toHaveClass(/preload/);
  await expect(page.locator(`#view-${mode}`)).toHaveClass(/active/);
  return errors;
}

/** The texts copied so far. */
export function copied(page) {
  return page.evaluate(() => window.__clipboard);
}

/** Switches the language as the settings view does. */
export function switchLanguage(page, lang) {
  return page.evaluate((l) => {
    App.S.lang = l;
    App.save();
    App.applyLang();
  }, lang);
}

/** Changes number settings and tells the page, as the settings view does. */
export function changeFormat(page, settings) {
  return page.evaluate((s) => {
    Object.assign(App.S, s);
    App.save();
    App.emit('format');
  }, settings);
}
