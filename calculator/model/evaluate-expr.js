// Evaluation of the calculator's expression in the current kind of mode: the
// real evaluator with the angle unit and the last answer, or the integer
// evaluator in the current base, word size and reading.
import { record } from './calc-record.js';
import { isProgrammer, settings } from './model-ports.js';
import { isBlank } from './editing.js';
import { readingOptions } from './programmer-options.js';

/** The value of `expr`; throws what the engine throws. */
export function evaluate(expr) {
  const { angle, base, word } = settings();
  if (isProgrammer()) return Engine.progCalc(expr, base, word, readingOptions());
  return Engine.calc(expr, { angle, ans: record.ans });
}

/**
 * Whether `value`, the real value of `expr`, is its exact value (so the
 * digits of the double are the whole truth), judged with the same angle unit
 * and answer as the evaluation.
 * @param {string} expr
 * @param {number} value
 */
export function exactness(expr, value) {
  return Engine.isExact(expr, value, {
    angle: settings().angle,
    ans: record.ans,
    ansExact: record.ansExact === true,
  });
}

/**
 * The value the display stands for now: the answer when a calculation is
 * finished or nothing is typed, else the expression's value, falling back to
 * the answer when it can't be evaluated. A bigint in the programmer mode.
 * @returns {number|bigint}
 */
export function currentValue() {
  const answer = isProgrammer() ? record.progAns : record.ans;
  if (record.done || isBlank(record.expr)) return answer;
  try {
    return evaluate(record.expr);
  } catch {
    return answer;
  }
}
