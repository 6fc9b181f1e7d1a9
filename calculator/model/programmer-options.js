// The programmer mode's two choices of its own, stored under tl.prog: the
// unsigned reading of the word and the floating-point view of the bit grid.
// They are read from the store on first use after the model is loaded; a
// stored item of any other shape reads as both off, so a page with nothing
// stored behaves exactly as one without these choices.
import { store } from './model-ports.js';

/**
 * @typedef {object} ProgOptions
 * @property {boolean} unsigned the word reads as 0 … 2^n − 1
 * @property {boolean} float the bit grid reads as an IEEE 754 number
 */

/** @returns {ProgOptions} */
function repairOptions(stored) {
  const item = stored !== null && typeof stored === 'object' ? stored : {};
  return { unsigned: item.unsigned === true, float: item.float === true };
}

/** @type {ProgOptions | null} */
let options = null;

/** Forgets the choices read, so the next use reads them from the store again. */
export function reloadProgOptions() {
  options = null;
}

/** @returns {Readonly<ProgOptions>} */
export function progOptions() {
  options ??= repairOptions(store().get('prog', null));
  return options;
}

/** The engine's options for the current reading. */
export function readingOptions() {
  return { unsigned: progOptions().unsigned };
}

/**
 * Changes one choice and stores both.
 * @param {keyof ProgOptions} name
 * @param {boolean} on
 */
export function setProgOption(name, on) {
  const next = { ...progOptions(), [name]: on };
  options = next;
  store().set('prog', { ...next });
}
