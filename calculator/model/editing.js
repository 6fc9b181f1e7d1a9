// The editing primitives every action is built from. They change the record
// only; the dispatcher redraws.
import { record } from './calc-record.js';
import { answerExpr } from './number-form.js';

/** The text before the caret. */
export function before() {
  return record.expr.slice(0, record.caret);
}

/** Puts the text at the caret and moves the caret behind it. */
export function insert(text) {
  replaceRange(record.caret, record.caret, text);
}

/** Replaces expr[start, end) by the text; the caret goes behind it. */
export function replaceRange(start, end, text) {
  record.expr = record.expr.slice(0, start) + text + record.expr.slice(end);
  record.caret = start + text.length;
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
  if (record.done) {
    record.expr = keep ? answerExpr(keep === 'operand') : '';
    record.caret = record.expr.length;
    record.done = false;
  }
  record.error = null;
}

/** A new expression with the caret at its end, editable and without error. */
export function setExpr(text) {
  record.expr = text;
  record.caret = text.length;
  record.done = false;
  record.error = null;
}

export function isBlank(text) {
  return text.trim() === '';
}
