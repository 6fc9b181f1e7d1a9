// The converter's stored state (`tl.conv`): category, the two units and the
// input text as typed. What storage holds is repaired field by field.
import { findCategory, findUnit } from './convert.js';
import { DEFAULT_PAIR } from './units.js';

/** @typedef {{ cat: string, from: string, to: string, input: string }} ConvState */

/** @type {Readonly<ConvState>} */
export const CONV_DEFAULTS = Object.freeze({ cat: 'length', from: 'm', to: 'ft', input: '1' });

const isText = (value) => typeof value === 'string';

// A number or formula for the converter is short. A longer text (a paste
// gone wrong) is no value and is neither read nor stored, so that every
// keystroke after it stays cheap.
export const MAX_INPUT_CHARS = 10_000;

/** Whether the input is short enough to be read and stored. */
export const readableInput = (text) => text.length <= MAX_INPUT_CHARS;

/**
 * The state as stored: an input too long to read is stored as none.
 * @param {ConvState} state
 * @returns {ConvState}
 */
export function storableState(state) {
  return readableInput(state.input) ? state : { ...state, input: '' };
}

/**
 * The defaults overlaid by every stored field of the right kind; a category
 * that does not exist keeps the default one.
 * @param {unknown} stored
 * @returns {ConvState}
 */
export function readConvState(stored) {
  const state = { ...CONV_DEFAULTS };
  if (stored === null || typeof stored !== 'object' || Array.isArray(stored)) return state;
  if (isText(stored.cat) && findCategory(stored.cat)) state.cat = stored.cat;
  for (const field of ['from', 'to']) {
    if (isText(stored[field])) state[field] = stored[field];
  }
  if (isText(stored.input) && readableInput(stored.input)) state.input = stored.input;
  return state;
}

/**
 * Makes both units belong to the state's category: a stray `from` becomes
 * the category's first unit, a stray `to` its second.
 * @param {ConvState} state changed in place
 */
export function checkUnits(state) {
  const cat = findCategory(state.cat);
  if (!findUnit(cat, state.from)) state.from = cat.units[0].id;
  if (!findUnit(cat, state.to)) state.to = cat.units[1].id;
}

/**
 * Switches to another category with its default pair; the input stays.
 * @param {ConvState} state changed in place
 * @param {string} key
 */
export function pickCategory(state, key) {
  if (!findCategory(key)) return;
  state.cat = key;
  [state.from, state.to] = DEFAULT_PAIR[key];
}
