// Shared set-up of the keypad, keyboard and programmer-panel tests: the page
// opened with given settings, and a record of the click sounds it plays.
// Sounds are recognised by the pitch of their first tone, read from the real
// audio graph, so the tests hear what a user would hear without listening.
import { expect } from '@playwright/test';
import { seedStorage } from './storage-seed.js';

export const KIND_OF_PITCH = {
  1250: 'digit',
  880: 'op',
  1050: 'fn',
  660: 'equals',
  520: 'clear',
  220: 'error',
  1500: 'soft',
};

export function recordSounds(kinds) {
  const heard = [];
  window.__sounds = heard;
  const tones = new WeakSet();
  const create = BaseAudioContext.prototype.createOscillator;
  BaseAudioContext.prototype.createOscillator = function (...args) {
    const osc = create.apply(this, args);
    tones.add(osc);
    return osc;
  };
  // The first tone of a sound is its only triangle wave.
  const setValue = AudioParam.prototype.setValueAtTime;
  const frequencyOf = new WeakMap();
  const start = AudioScheduledSourceNode.prototype.start;
  AudioScheduledSourceNode.prototype.start = function (...args) {
    if (tones.has(this) && this.type === 'triangle') {
      heard.push(kinds[frequencyOf.get(this.frequency)] ?? 'unknown');
    }
    return start.apply(this, args);
  };
  AudioParam.prototype.setValueAtTime = function (value, ...rest) {
    if (!frequencyOf.has(this)) frequencyOf.set(this, value);
    return setValue.call(this, value, ...rest);
  };
}

/** Records the click sounds the page plays from its start on (`takeSounds`). */
export async function recordClickSounds(page) {
  await page.addInitScript(recordSounds, KIND_OF_PITCH);
}

/**
 * Opens the page with these settings stored (English unless given) and waits
 * for the keypad.
 * @param {import('@playwright/test').Page} page
 * @param {Record<string, unknown>} settings
 */
export async function openCalculator(page, settings = {}) {
  await seedStorage(page, { 'tl.settings': JSON.stringify({ lang: 'en', ...settings }) });
  await recordClickSounds(page);
  await page.goto('/');
  await expect(page.locator('#keypad .key').first()).toBeVisible();
  // The view slides in; pointer positions taken before it lands would miss.
  await page
    .locator('#view-calc')
    .evaluate((view) => Promise.all(view.getAnimations().map((a) => a.finished)));
}

/** The click sounds played since the last call, by kind. */
export async function takeSounds(page) {
  return page.evaluate(() => window.__sounds.splice(0));
}

/** The on-screen key of an action. */
export function keyOf(page, action) {
  return page.locator(`#keypad .key[data-act="${action}"]`);
}

/** Clicks the keys of space-separated actions in turn. */
export async function clickKeys(page, actions) {
  for (const action of actions.split(' ')) await keyOf(page, action).click();
}

/** The calculator's expression, caret and finished flag. */
export async function model(page) {
  return page.evaluate(() => {
    const { expr, caret, done, error } = CalcTest.record;
    return { expr, caret, done, error };
  });
}

/**
 * Types one key and, in the same task, reads whether the element is shown
 * pressed and how many ripples it holds: the 130 ms look can't have ended.
 */
export async function pressKeyNow(page, key, selector, modifiers = {}) {
  return page.evaluate(
    ([k, sel, mods]) => {
      const init = { key: k, bubbles: true, cancelable: true, ...mods };
      document.body.dispatchEvent(new KeyboardEvent('keydown', init));
      const el = document.querySelector(sel);
      return {
        pressed: el.classList.contains('pressed'),
        ripples: el.querySelectorAll('.ripple-dot').length,
      };
    },
    [key, selector, modifiers],
  );
}

export const resultLine = (page) => page.locator('#result');
