// The programmer mode's own actions: the input base, a flipped bit and the
// word size. Each turns the current value into the new answer and, where
// something is typed, into the new expression.
import { record } from './calc-record.js';
import { changeSettings, settings } from './model-ports.js';
import { isBlank, setExpr } from './editing.js';
import { currentValue, evaluate } from './evaluate-expr.js';
import { numToExpr, wrapToWord } from './number-form.js';
import { REFUSED, UNCHANGED } from './outcomes.js';
import { isBase, wordSizes } from './vocabulary.js';
import { ui } from './ui-hooks.js';

/**
 * The `base:` action: makes another base the input base. The current value
 * becomes the answer, and a typed expression is rewritten as that value in
 * the new base; the finished flag goes off, the error stays.
 * @param {string} arg
 */
export function setBase(arg) {
  const base = /^\d+$/.test(arg) ? Number(arg) : NaN;
  if (!isBase(base)) return REFUSED;
  if (base === settings().base) return UNCHANGED;
  const value = currentValue();
  changeSettings({ base });
  record.progAns = value;
  if (!isBlank(record.expr)) {
    record.expr = numToExpr(value);
    record.caret = record.expr.length;
    record.done = false;
  }
  ui.rebuildKeypad();
}

/**
 * The `bit:` action: flips one bit of the current value; the result, wrapped
 * to the word, becomes the answer and the new expression.
 * @param {string} arg the bit number, below the word size
 */
export function flipBit(arg) {
  const bit = /^\d+$/.test(arg) ? Number(arg) : NaN;
  if (!(bit < Engine.wordBits(settings().word))) return REFUSED;
  const value = wrapToWord(BigInt(currentValue()) ^ (1n << BigInt(bit)));
  record.progAns = value;
  setExpr(numToExpr(value));
}

/**
 * The `word` action, the next word size: the answer is wrapped to it, and a
 * typed expression is replaced by its value in the new size (it stays when
 * it can't be read). The finished flag and the error stay.
 */
export function cycleWord() {
  const sizes = wordSizes();
  const word = sizes[(Math.max(sizes.indexOf(settings().word), 0) + 1) % sizes.length];
  changeSettings({ word });
  record.progAns = wrapToWord(record.progAns);
  if (record.expr !== '') {
    try {
      record.expr = numToExpr(evaluate(record.expr));
      record.caret = record.expr.length;
    } catch {
      // an expression that does not read stays as typed
    }
  }
  ui.rebuildKeypad();
}
