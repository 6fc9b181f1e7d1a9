// The caret's own actions: a step over one token boundary, the start, the
// end, and the place a click on the expression chose.
import { record } from './calc-record.js';
import { nextBoundary, prevBoundary } from './expr-tokens.js';
import { REFUSED } from './outcomes.js';

/**
 * The `caret:` action. "-1" and "+1" step one token boundary left or right;
 * a finished calculation first becomes editable with the caret at its end.
 * "home" goes to the start, editable; "end" to the end, and a finished
 * calculation stays finished.
 * @param {string} where
 */
export function moveCaret(where) {
  if (where === 'home') {
    record.caret = 0;
    record.done = false;
  } else if (where === 'end') {
    record.caret = record.expr.length;
  } else if (where === '-1' || where === '+1') {
    step(where === '-1' ? -1 : 1);
  } else {
    return REFUSED;
  }
}

function step(direction) {
  if (record.done) {
    record.done = false;
    record.caret = record.expr.length;
  }
  const { expr, caret } = record;
  record.caret = direction < 0 ? prevBoundary(expr, caret) : nextBoundary(expr, caret);
}

/**
 * The `place:` action: the caret goes to a position a click chose; a
 * finished calculation becomes editable, the expression kept.
 * @param {string} position
 */
export function placeCaret(position) {
  const at = /^\d+$/.test(position) ? Number(position) : -1;
  if (at < 0 || at > record.expr.length) return REFUSED;
  record.done = false;
  record.caret = at;
}
