// The calculator's share of the page's key-down handler. The shell has
// already handled its global shortcuts and passes on only keys that reach
// the calculator: no text field has the focus and a calculator mode is on.
// Typed keys become the same action strings the keypad sends, so a typed
// key sounds, animates and is refused exactly like its on-screen key; the
// caret keys and paste are actions too, without a key or a sound.
import { context } from './view-context.js';
import { isProgrammer } from '../model/model-ports.js';
import { copyResult } from './result-copy.js';
import { findKey } from './keypad.js';
import { pressAction } from './press.js';
import { openSendMenu } from './send-menu.js';

const ALL = ['standard', 'scientific', 'programmer'];
const REAL = ['standard', 'scientific'];
const STANDARD = ['standard'];
const SCIENTIFIC = ['scientific'];
const PROGRAMMER = ['programmer'];

/**
 * Key value → action, first match wins: [key values or pattern, modes,
 * action or a function of the key value].
 * @type {[string[] | RegExp, string[], string | ((key: string) => string)][]}
 */
const KEY_RULES = [
  [/^[0-9]$/, ALL, (k) => `d:${k}`],
  [/^[a-f]$/i, PROGRAMMER, (k) => `d:${k.toUpperCase()}`],
  [['.', ','], REAL, 'dot'],
  [['+'], ALL, 'op:+'],
  [['-'], ALL, 'op:-'],
  [['*'], ALL, 'op:*'],
  [['x'], STANDARD, 'op:*'],
  [['/'], ALL, 'op:/'],
  [['^'], REAL, 'op:^'],
  [['('], ALL, 'lp'],
  [[')'], ALL, 'rp'],
  [['%'], PROGRAMMER, 'op:MOD'],
  [['%'], REAL, 'post:%'],
  [['!'], REAL, 'post:!'],
  [['&'], PROGRAMMER, 'op:AND'],
  [['|'], PROGRAMMER, 'op:OR'],
  [['~'], PROGRAMMER, 'not'],
  [['<'], PROGRAMMER, 'op:<<'],
  [['>'], PROGRAMMER, 'op:>>'],
  [['Enter', '='], ALL, 'eq'],
  [['Backspace'], ALL, 'bs'],
  [['Delete'], ALL, 'ce'],
  [['Escape'], ALL, 'clr'],
  [['F9'], ALL, 'neg'],
  [['ArrowLeft'], ALL, 'caret:-1'],
  [['ArrowRight'], ALL, 'caret:+1'],
  [['Home'], ALL, 'caret:home'],
  [['End'], ALL, 'caret:end'],
  [['@'], STANDARD, 'wrap:sqrt'],
  [['@'], SCIENTIFIC, 'fn:sqrt'],
  [['q'], STANDARD, 'post:²'],
  [['r'], STANDARD, 'wrap:inv'],
  [['p'], STANDARD, 'const:π'],
  // free typing of function names, constants and Ans
  [/^(?:[a-z]|π)$/i, SCIENTIFIC, (k) => `raw:${k}`],
];

/**
 * The action string a key value stands for in a mode, or null.
 * @param {string} key
 * @param {string} mode
 */
export function keyAction(key, mode) {
  for (const [match, modes, action] of KEY_RULES) {
    if (!modes.includes(mode)) continue;
    if (Array.isArray(match) ? match.includes(key) : match.test(key)) {
      return typeof action === 'function' ? action(key) : action;
    }
  }
  return null;
}

const MEMORY_KEYS = { m: 'MS', p: 'M+', q: 'M-', r: 'MR', l: 'MC' };

const CTRL_KEYS = {
  c: copyResult,
  v: paste,
  // The side panel is always docked: its toggle has nothing to show.
  h: () => {},
  ...Object.fromEntries(
    Object.entries(MEMORY_KEYS).map(([letter, code]) => [letter, () => memoryShortcut(code)]),
  ),
};

/**
 * Handles a key that reached the calculator; true when it used the key (its
 * default is then prevented).
 * @param {KeyboardEvent} event
 */
export function onCalcKey(event) {
  if (event.isComposing) return false;
  if (isCtrl(event)) return ctrlCombination(event);
  const action = keyAction(event.key, context.settings.mode);
  if (!action) return false;
  event.preventDefault();
  pressAction(action, findKey(action), true);
  return true;
}

// AltGr arrives as Ctrl+Alt on Windows; the characters it types ("|", "@",
// "~" on many layouts) are keys of their own, not Ctrl combinations.
function isCtrl(event) {
  return event.ctrlKey && !event.getModifierState?.('AltGraph');
}

// With Shift as well: Ctrl+Shift+S opens the display's "send to" row.
const CTRL_SHIFT_KEYS = { s: openSendMenu };

/** Any key with Ctrl ends here; those without a use keep their default. */
function ctrlCombination(event) {
  const letter = event.key.length === 1 ? event.key.toLowerCase() : '';
  const table =
    event.shiftKey && Object.hasOwn(CTRL_SHIFT_KEYS, letter) ? CTRL_SHIFT_KEYS : CTRL_KEYS;
  if (!Object.hasOwn(table, letter)) return false;
  event.preventDefault();
  table[letter]();
  return true;
}

/**
 * A memory shortcut presses the memory row's button of its operation, which
 * is hidden in the programmer mode: the operation runs there all the same,
 * with the sound but nothing to animate.
 */
function memoryShortcut(code) {
  const button = document.querySelector(`#memrow [data-mem="${code}"]`);
  const shown = button && !button.disabled && button.getClientRects().length > 0;
  pressAction(`mem:${code}`, shown ? button : null, true);
}

const GLYPHS = [
  ['×', '*'],
  ['÷', '/'],
  ['−', '-'],
  ['√', 'sqrt'],
];
const NOT_EXPRESSION = /[^0-9A-Za-z.+\-*/^%!()²³πφτ,]+/g;

/**
 * Turns pasted text into expression text for the current kind of mode; its
 * numerals are read as every number field reads them, so a copied result
 * pastes as the same number. Every step is one linear pass with few, long
 * matches, so a megabyte of text never stalls the page.
 * @param {string} text
 * @param {{programmer: boolean, evaluatorText: (text: string) => string}} options
 *   `evaluatorText` reads the numerals with the decimal mark in use
 * @returns {string} empty when nothing usable is left
 */
export function normalizePaste(text, { programmer, evaluatorText }) {
  let s = String(text).trim();
  for (const [glyph, ascii] of GLYPHS) s = s.replaceAll(glyph, ascii);
  s = s.replace(/\s+/g, programmer ? ' ' : '');
  if (programmer) return s.toUpperCase().replace(/^0X/, '');
  return evaluatorText(s.replace(NOT_EXPRESSION, ''));
}

/**
 * Inserts the clipboard's text at the caret. The evaluator judges the text
 * at equals; text with nothing usable left is refused with the error sound.
 */
async function paste() {
  let text;
  try {
    text = await context.readClipboard();
  } catch (err) {
    console.warn('paste failed', err);
    return;
  }
  const clean = normalizePaste(text ?? '', {
    programmer: isProgrammer(),
    evaluatorText: context.evaluatorText,
  });
  if (pressAction(`paste:${clean}`) !== 'error') context.toast(context.t('pasted'));
}
