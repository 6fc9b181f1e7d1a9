// The programmer mode's own choices as actions: `unsigned` switches between
// the signed and the unsigned reading, `float` between the integer and the
// floating-point view of the bits, and `ieee:` sets the word to a real
// number's floating-point pattern.
import { record } from './calc-record.js';
import { settings } from './model-ports.js';
import { isBlank, setExpr } from './editing.js';
import { currentValue } from './evaluate-expr.js';
import { numToExpr, wrapToWord } from './number-form.js';
import { progOptions, setProgOption } from './programmer-options.js';
import { REFUSED } from './outcomes.js';

// The argument of `ieee:` as the number field writes it: a JavaScript
// numeral, Infinity, -Infinity, NaN or -0.
const REAL_ARGUMENT = /^-?(?:Infinity|\d+(?:\.\d+)?(?:e[+-]?\d+)?)$|^NaN$/;

/** True when the current word size has a floating-point format. */
export function hasFloatFormat() {
  return Object.hasOwn(Engine.FLOAT_FORMATS, Engine.wordBits(settings().word));
}

/**
 * The `unsigned` action: the other reading. The current value keeps its bit
 * pattern and becomes the answer; a typed expression is rewritten as that
 * value in the new reading, as a base change does (a finished one too).
 */
export function toggleUnsigned() {
  const value = currentValue();
  setProgOption('unsigned', !progOptions().unsigned);
  record.progAns = wrapToWord(BigInt(value));
  if (!isBlank(record.expr)) {
    record.expr = numToExpr(record.progAns);
    record.caret = record.expr.length;
    record.done = false;
  }
}

/**
 * The `float` action: the other view of the bits; the input stays. Refused
 * where the word size has no floating-point format.
 */
export function toggleFloatView() {
  if (!hasFloatFormat()) return REFUSED;
  setProgOption('float', !progOptions().float);
}

/**
 * The `ieee:` action: sets the word to a real number's floating-point
 * pattern, rounded to nearest for the narrower formats; it becomes the
 * answer and the new expression. Refused where the word size has no format.
 * @param {string} arg the number as a JavaScript numeral, "-0", "NaN" or "±Infinity"
 */
export function setFloatNumber(arg) {
  if (!REAL_ARGUMENT.test(arg) || !hasFloatFormat()) return REFUSED;
  const pattern = Engine.encodeFloat(Number(arg), Engine.wordBits(settings().word));
  record.progAns = wrapToWord(pattern);
  setExpr(numToExpr(record.progAns));
}

/**
 * A real number as the argument of `ieee:`; unlike String(), keeps the sign
 * of a negative zero.
 * @param {number} x
 */
export function ieeeArgument(x) {
  return Object.is(x, -0) ? '-0' : String(x);
}
