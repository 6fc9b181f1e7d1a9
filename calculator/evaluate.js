// Evaluation of the calculator's expression in the current kind of mode: the
// real evaluator with the angle unit and the last answer, or the integer
// evaluator in the current base and word size.
import { App } from '../shell/app.js';
import { calc, isProgrammer } from './state.js';
import { isBlank } from './editing.js';

/** The value of `expr`; throws what the engine throws. */
export function evaluate(expr) {
  if (isProgrammer()) return Engine.progCalc(expr, App.S.base, App.S.word);
  return Engine.calc(expr, { angle: App.S.angle, ans: calc.ans });
}

/**
 * The value the display stands for now: the answer when a calculation is
 * finished or nothing is typed, else the expression's value, falling back to
 * the answer when it can't be evaluated. A bigint in the programmer mode.
 * @returns {number|bigint}
 */
export function currentValue() {
  const answer = isProgrammer() ? calc.progAns : calc.ans;
  if (calc.done || isBlank(calc.expr)) return answer;
  try {
    return evaluate(calc.expr);
  } catch {
    return answer;
  }
}
