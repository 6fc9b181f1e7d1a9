// The converter's stored state (`tl.conv`): category, the two units and the
// input text as typed. What storage holds is repaired field by field.
import { findCategory, findUnit } from './convert.js';
import { DEFAULT_PAIR } from './units.js';

/** @typedef {{ cat: string, from: string, to: string, input: string }} ConvState */

/** @type {Readonly<ConvState>} */
export const CONV_DEFAULTS = Object.freeze({ cat: 'length', from: 'm', to: 'ft', input: '1' });

const isText = (value) => typeof value === 'string';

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
  for (const field of ['from', 'to', 'input']) {
    if (isText(stored[field])) state[field] = stored[field];
  }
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
