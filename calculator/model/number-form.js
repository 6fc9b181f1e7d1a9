// How a value is written into an expression: a programmer value as ungrouped
// digits of the current base and word size, a double as the shortest numeral
// that reads back to the same double, with a capital "E" exponent outside
// 1e-6 … 1e21 (the only exponent letter the real evaluator reads).
import { record } from './calc-record.js';
import { isProgrammer, settings } from './model-ports.js';
import { progOptions, readingOptions } from './programmer-options.js';

/** @param {number|bigint} v */
export function numToExpr(v) {
  if (typeof v === 'bigint') {
    return Engine.progFormat(v, settings().base, settings().word, false, readingOptions());
  }
  // String() already gives the shortest round-trip digits and switches to an
  // exponent exactly outside 1e-6 … 1e21; -0 comes out as "0".
  return String(v).replace('e', 'E');
}

/**
 * A number as the operand of something that binds tighter than its sign (a
 * power, a postfix, a wrapping function): a negative one goes in brackets,
 * so that (-5)² reads as 25, not as -(5²).
 * @param {string} text a number in expression number form
 */
export function asOperand(text) {
  return text.startsWith('-') ? `(${text})` : text;
}

/**
 * The last answer of the current kind of mode, in expression number form;
 * bracketed when negative if it becomes the operand of what follows.
 * @param {boolean} [operand]
 */
export function answerExpr(operand = false) {
  const text = numToExpr(isProgrammer() ? record.progAns : record.ans);
  return operand ? asOperand(text) : text;
}

/** A programmer value wrapped to the current word size, in the current reading. */
export function wrapToWord(value) {
  return Engine.wrap(value, Engine.wordBits(settings().word), !progOptions().unsigned);
}

/** A value of either kind as a word of the programmer mode, a double truncated toward zero. */
export function asWord(value) {
  return wrapToWord(typeof value === 'bigint' ? value : BigInt(Math.trunc(value)));
}
