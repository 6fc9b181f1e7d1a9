// Shared steps of the tool view tests: the page opened in a tool mode with
// given settings, a clipboard of the test's own, and the sounds it plays;
// result tiles read as a person reads them, and the ink on a canvas.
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

/** The tiles of a result grid as [label, value] pairs. */
export function tilesOf(page, id) {
  return page
    .locator(`#${id} .tile`)
    .evaluateAll((tiles) =>
      tiles.map((t) => [
        t.querySelector('.tile-label').textContent,
        t.querySelector('.tile-value').textContent,
      ]),
    );
}

/** Expects the tiles of a grid to read exactly these pairs. */
export async function expectTiles(page, id, pairs) {
  await expect.poll(() => tilesOf(page, id)).toEqual(pairs);
}

/**
 * What a canvas shows: its backing-store size, how many pixels carry ink,
 * and a checksum of all pixels that changes when any colour does.
 */
export function canvasInk(page, id) {
  return page.locator(`#${id}`).evaluate((canvas) => {
    const { width, height } = canvas;
    const data = canvas.getContext('2d').getImageData(0, 0, width, height).data;
    let inked = 0;
    let sum = 0;
    for (let i = 0; i < data.length; i += 4) {
      if (data[i + 3] > 0) inked++;
      sum = (sum * 31 + data[i] + data[i + 1] * 3 + data[i + 2] * 7 + data[i + 3]) % 1e9;
    }
    return { width, height, inked, sum };
  });
}

/** Changes settings as the settings view does, then announces the change. */
export function changeSettings(page, settings, event) {
  return page.evaluate(
    ([s, e]) => {
      Object.assign(App.S, s);
      App.save();
      if (e === 'lang') App.applyLang();
      else if (e === 'theme') App.applyTheme();
      else App.emit(e);
    },
    [settings, event],
  );
}

/** The texts of the page that no number may ever show. */
export async function expectNoBrokenNumbers(page, viewId) {
  const text = await page.locator(`#${viewId}`).innerText();
  expect(text).not.toMatch(/NaN|Infinity|undefined/);
}
