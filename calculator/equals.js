// Equals: evaluates the expression, records the calculation in the history and
// keeps its value as the answer. A failure only sets the error kind, which the
// display shows in place of the result; the input stays as it was.
import { App } from '../shell/app.js';
import { calc, isProgrammer } from './state.js';
import { isBlank } from './editing.js';
import { evaluate } from './evaluate.js';
import { pushHistory } from './history.js';
import { view } from './view.js';

/** @returns {'equals'|'error'} */
export function equals() {
  if (isBlank(calc.expr)) return 'error';
  if (calc.done) {
    view.render(true);
    return 'equals';
  }
  try {
    if (isProgrammer()) finishProgrammer(evaluate(calc.expr));
    else finishReal(evaluate(calc.expr));
  } catch (err) {
    calc.error = errorKind(err);
    view.render(false, true);
    return 'error';
  }
  calc.done = true;
  calc.error = null;
  view.render(true);
  return 'equals';
}

function finishProgrammer(value) {
  const { base, word } = App.S;
  const grouped = Engine.progFormat(value, base, word, true);
  pushHistory(calc.expr, grouped, { prog: true, base, word, raw: value.toString() });
  calc.progAns = value;
}

function finishReal(value) {
  pushHistory(calc.expr, value, { mode: App.S.mode });
  calc.ans = value;
  App.store.set('ans', value);
}

// Anything thrown that is not the engine's own error (a bug, a stack overflow
// on absurd nesting) still reads as a syntax error rather than escaping.
function errorKind(err) {
  return (err instanceof Engine.CalcError && err.code) || 'syntax';
}
