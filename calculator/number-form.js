// How a value is written into an expression: a programmer value as ungrouped
// digits of the current base and word size, a double as the shortest numeral
// that reads back to the same double, with a capital "E" exponent outside
// 1e-6 … 1e21 (the only exponent letter the real evaluator reads).
import { App } from '../shell/app.js';
import { calc, isProgrammer } from './state.js';

/** Bit count of a word-size name; unknown names act as qword. */
export function wordBits(word) {
  return Number(Engine.WORD[word] ?? 64);
}

/** @param {number|bigint} v */
export function numToExpr(v) {
  if (typeof v === 'bigint') return Engine.progFormat(v, App.S.base, App.S.word, false);
  // String() already gives the shortest round-trip digits and switches to an
  // exponent exactly outside 1e-6 … 1e21; -0 comes out as "0".
  return String(v).replace('e', 'E');
}

/** The last answer of the current kind of mode, in expression number form. */
export function answerExpr() {
  return numToExpr(isProgrammer() ? calc.progAns : calc.ans);
}
