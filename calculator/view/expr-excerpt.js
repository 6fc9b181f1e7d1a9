// The part of a long expression that is drawn. Laying out text costs the
// browser time in proportion to its length, so beyond a few thousand
// characters the expression line shows an excerpt around the caret and a
// history entry the end of its expression, each cut marked with "…".
// Expressions of ordinary length are drawn whole.
import { tokensBetween } from '../model/expr-tokens.js';

/** Up to this many characters the expression line shows everything. */
export const LINE_LIMIT = 3000;
// The excerpt's start moves in steps, so that typing on redraws only its
// last pieces; the caret lies 1500 to 2500 characters after it.
const STEP = 1000;
const BEFORE_CARET = 1500;
// Shown after the caret: little, so that the line, scrolled to its end as
// always, still shows the caret in a narrow window.
const AFTER_CARET = 20;
// A cut never splits a token up to this long; a longer one is cut in two.
const SNAP = 16;

/**
 * @typedef {import('../model/expr-tokens.js').Token} Token
 * @typedef {{start: number, end: number, tokens: Token[]}} Excerpt
 *   characters [start, end) and the tokens that overlap them; a token may
 *   reach beyond either end
 */

/**
 * What the expression line draws of an expression: null for all of it, else
 * the excerpt around the caret (the end when the caret is −1).
 * @param {string} expression
 * @param {number} caret
 * @param {boolean} programmer
 * @returns {Excerpt | null}
 */
export function lineExcerpt(expression, caret, programmer) {
  const length = expression.length;
  if (length <= LINE_LIMIT) return null;
  const at = caret < 0 ? length : caret;
  const from = Math.max(0, Math.floor((at - BEFORE_CARET) / STEP) * STEP);
  return excerpt(expression, from, Math.min(length, at + AFTER_CARET), programmer);
}

/**
 * The end of an expression, about `chars` characters of it; null when it is
 * that short already.
 * @returns {Excerpt | null}
 */
export function tailExcerpt(expression, chars, programmer) {
  const length = expression.length;
  if (length <= chars) return null;
  return excerpt(expression, length - chars, length, programmer);
}

/** Characters [from, to), widened to the ends of short tokens cut there. */
function excerpt(expression, from, to, programmer) {
  const list = tokensBetween(expression, from, to, programmer);
  const first = list[0];
  const last = list.at(-1);
  const start = first.start < from && first.end - first.start <= SNAP ? first.start : from;
  let end = to;
  if (last.end > to) {
    end = last.end - last.start <= SNAP ? last.end : alignedCut(last, to, programmer);
  }
  return { start, end, tokens: list };
}

/**
 * A cut inside a long token at `at` or up to two characters after it: in the
 * whole digits of a number it leaves out whole groups of three, so the digits
 * drawn show the same grouping as the number drawn whole.
 */
function alignedCut(token, at, programmer) {
  if (programmer || !/^[\d.]/.test(token.text)) return at;
  const mark = token.text.search(/[.E]/);
  const wholeEnd = token.start + (mark < 0 ? token.text.length : mark);
  return at < wholeEnd ? at + ((wholeEnd - at) % 3) : at;
}
