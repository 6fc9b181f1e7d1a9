// The function texts turned into evaluators, once per edit: a blank text
// gives nothing, a text that does not read is marked invalid, anything else
// becomes a function of x that yields NaN wherever it is undefined.

export const INVALID = 'invalid';

const Y_PREFIX = /^\s*y\s*=/;

/**
 * @typedef {((x: number) => number) | typeof INVALID | null} Slot
 */

/** The text without one leading "y =". */
export function withoutPrefix(src) {
  return src.replace(Y_PREFIX, '');
}

/**
 * The text the engine reads, or null for a blank entry. In comma mode the
 * user writes max(x;0,5) for max(x, 0.5).
 * @param {string} src as typed
 * @param {string} dec the decimal separator in force
 * @returns {string | null}
 */
export function engineText(src, dec) {
  if (src.trim() === '') return null;
  const text = withoutPrefix(src);
  return dec === ',' ? text.replace(/,/g, '.').replace(/;/g, ',') : text;
}

/**
 * @param {string} src
 * @param {string} dec
 * @returns {Slot}
 */
export function compileSource(src, dec) {
  const text = engineText(src, dec);
  if (text === null) return null;
  try {
    return Engine.compile(text, { angle: 'rad' });
  } catch {
    return INVALID;
  }
}

/**
 * One slot per entry, in list order.
 * @param {{ src: string }[]} fns
 * @param {string} dec
 * @returns {Slot[]}
 */
export function compileAll(fns, dec) {
  return fns.map((entry) => compileSource(entry.src, dec));
}

/**
 * The number a field's text stands for (an expression without x, read by
 * the same rules as a function), or NaN when it is blank or no number.
 * @param {string} text
 * @param {string} dec
 */
export function valueOf(text, dec) {
  const f = compileSource(text, dec);
  return typeof f === 'function' ? f(0) : NaN;
}
