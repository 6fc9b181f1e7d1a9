// The sign key. In the programmer mode it negates the current value within the
// word. In the real modes it edits the operand at the caret so that a second
// press undoes the first: 5 ↔ -5, 2+5 ↔ 2+(-5), 2*-5 → 2*5.
import { record } from './calc-record.js';
import { isProgrammer } from './model-ports.js';
import { insert, isBlank, replaceRange, startFresh } from './editing.js';
import { currentValue } from './evaluate-expr.js';
import { numToExpr, wrapToWord } from './number-form.js';
import { operandStart } from './expr-tokens.js';

const LEADING_NUMERAL = /^[\d.]+(?:E[+-]?\d*)?/;
const NEGATED_GROUP = /^\(-(.*)\)$/s;
const BEFORE_SIGN = '-+*/^(';

/** The `neg` action. */
export function negate() {
  if (isProgrammer()) negateProgrammer();
  else negateReal();
}

// The error stays: this edit does not start fresh.
function negateProgrammer() {
  record.expr = numToExpr(wrapToWord(-currentValue()));
  record.caret = record.expr.length;
  record.done = false;
}

function negateReal() {
  startFresh('answer');
  const { expr, caret } = record;
  const start = isBlank(expr) ? -1 : operandStart(expr, caret);
  if (start < 0) {
    insert('-');
    return;
  }
  const operand = expr.slice(start, caret);
  const inner = negatedInner(operand);
  if (inner !== null) replaceRange(start, caret, inner);
  else if (isSignMinus(expr, start - 1)) replaceRange(start - 1, caret, operand);
  else if (start === 0) replaceRange(0, caret, `-${operand}`);
  else replaceRange(start, caret, `(-${operand})`);
}

/** The inside of "(-…)" when it is a single term (no operator after a leading numeral), else null. */
function negatedInner(operand) {
  const match = NEGATED_GROUP.exec(operand);
  if (!match) return null;
  const rest = match[1].replace(LEADING_NUMERAL, '');
  return /[+\-*/^]/.test(rest) ? null : match[1];
}

/** A "-" at `i` that is a sign: first in the expression or after an operator or "(". */
function isSignMinus(expr, i) {
  return expr[i] === '-' && (i === 0 || BEFORE_SIGN.includes(expr[i - 1]));
}
