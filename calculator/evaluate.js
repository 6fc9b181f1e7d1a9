// Evaluation of the calculator's expression in the current kind of mode: the
// real evaluator with the angle unit and the last answer, or the integer
// evaluator in the current base, word size and reading.
import { record } from './state.js';
import { isProgrammer, settings } from './settings.js';
import { isBlank } from './editing.js';
import { readingOptions } from './prog-options.js';

/** The value of `expr`; throws what the engine throws. */
export function evaluate(expr) {
  const { angle, base, word } = settings();
  if (isProgrammer()) return Engine.progCalc(expr, base, word, readingOptions());
  return Engine.calc(expr, { angle, ans: record.ans });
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
