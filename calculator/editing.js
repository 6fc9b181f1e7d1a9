// The editing primitives every action is built from. They change the record
// only; the caller redraws.
import { calc } from './state.js';
import { answerExpr } from './number-form.js';

/** The text before the caret. */
export function before() {
  return calc.expr.slice(0, calc.caret);
}

/** Puts the text at the caret and moves the caret behind it. */
export function insert(text) {
  replaceRange(calc.caret, calc.caret, text);
}

/** Replaces expr[start, end) by the text; the caret goes behind it. */
export function replaceRange(start, end, text) {
  calc.expr = calc.expr.slice(0, start) + text + calc.expr.slice(end);
  calc.caret = start + text.length;
}

/**
 * Called before an edit: a finished calculation either continues from its
 * answer or makes way for a new expression. `keep` is false to make way,
 * "answer" to continue from the answer as it is, "operand" when what follows
 * binds tighter than a sign (a negative answer is then bracketed). The error
 * always goes.
 * @param {false | 'answer' | 'operand'} keep
 */
export function startFresh(keep) {
  if (calc.done) {
    calc.expr = keep ? answerExpr(keep === 'operand') : '';
    calc.caret = calc.expr.length;
    calc.done = false;
  }
  calc.error = null;
}

/** A new expression with the caret at its end, editable and without error. */
export function setExpr(text) {
  calc.expr = text;
  calc.caret = text.length;
  calc.done = false;
  calc.error = null;
}

/** Empty expression, caret 0, nothing finished, no error. */
export function resetInput() {
  setExpr('');
}

export function isBlank(text) {
  return text.trim() === '';
}
