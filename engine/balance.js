// What the real-number and the programmer evaluators do to a caller's text
// before reading it: any argument taken as text, longer texts refused, then
// parenthesis balancing (a missing ")" at the end is supplied, a surplus ")"
// is left where it stands for the grammar to reject).
import { fail } from './errors.js';

// Longer texts fail as "overflow" before any reading: every pass after this
// is linear, but at about a microsecond a character a pasted megabyte would
// still hold the page for a second. No expression a person writes comes near.
export const MAX_LENGTH = 65536;

/**
 * The caller's argument as text: nothing (null, undefined) is the empty text.
 * @param {unknown} src
 * @returns {string}
 */
export function sourceText(src) {
  return typeof src === 'string' ? src : src == null ? '' : String(src);
}

/**
 * The caller's argument as text to read; over MAX_LENGTH characters fails as "overflow".
 * @param {unknown} src
 * @returns {string}
 */
export function readableText(src) {
  const text = sourceText(src);
  return text.length > MAX_LENGTH ? fail('overflow') : text;
}

/**
 * @param {string} src
 * @returns {string} src with as many ")" appended as "(" stay open
 */
export function balance(src) {
  let depth = 0;
  for (let i = 0; i < src.length; i++) {
    const c = src.charCodeAt(i);
    if (c === 40) depth++;
    else if (c === 41 && depth > 0) depth--;
  }
  return depth === 0 ? src : src + ')'.repeat(depth);
}
