// Shared steps of the display and history tests: open the page with given
// storage, drive the calculator through the test build's CalcTest.act, and
// read the display the way a person reads it.
import { expect } from '@playwright/test';
import { seedStorage } from './storage-seed.js';

/**
 * Opens the page with these storage items (raw texts under their full
 * names), once: a reload later keeps what the page stored itself.
 */
export async function openCalculator(page, items = {}) {
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  await seedStorage(page, items);
  await page.goto('/');
  await ready(page);
  return errors;
}

/** Start-up is over when the page drops its preload mark. */
export async function ready(page) {
  await expect(page.locator('html')).not.toHaveClass(/preload/);
}

/** English, with the given number settings, as a stored settings item. */
export function settingsItem(settings = {}) {
  return { 'tl.settings': JSON.stringify({ lang: 'en', anim: false, ...settings }) };
}

/** Runs space-separated actions; "␣" stands for a space inside an argument. */
export function act(page, actions) {
  return page.evaluate(
    (list) => list.map((a) => CalcTest.act(a.replaceAll('␣', ' '))),
    actions.split(' ').filter(Boolean),
  );
}

/** Changes settings and redraws the display, as the settings view does. */
export function applySettings(page, settings) {
  return page.evaluate((s) => {
    Object.assign(App.S, s);
    App.save();
    CalcTest.render();
  }, settings);
}

/** Starts a new expression: clears, then types these actions. */
export async function typeFresh(page, actions) {
  await act(page, `clr ${actions}`);
}

/**
 * The expression line as read: the caret as "|", ghost brackets in braces,
 * non-breaking spaces as plain ones.
 */
export function shownExpr(page) {
  return page.locator('#expr').evaluate((line) => {
    const walk = (node) => {
      if (node.nodeType === Node.TEXT_NODE) return node.textContent;
      if (node.nodeType !== Node.ELEMENT_NODE) return '';
      if (node.classList.contains('caret')) return '|';
      const inner = [...node.childNodes].map(walk).join('');
      return node.classList.contains('ghost') ? `{${inner}}` : inner;
    };
    return walk(line).replaceAll('\u00a0', ' ');
  });
}

/** The memory row button of a memory code. */
export function memButton(page, code) {
  return page.locator(`#memrow [data-mem="${code}"]`);
}
