// Equals: evaluates the expression, records the calculation in the history and
// keeps its value as the answer. A failure only sets the error kind, which the
// display shows in place of the result; the input stays as it was.
import { record } from './calc-record.js';
import { isProgrammer, settings, store } from './model-ports.js';
import { isBlank } from './editing.js';
import { evaluate, exactness } from './evaluate-expr.js';
import { pushHistory } from './history-entries.js';
import { FAILED, REFUSED } from './outcomes.js';
import { progOptions, readingOptions } from './programmer-options.js';

/** The `eq` action: "equals", FAILED, or REFUSED for a blank expression. */
export function equals() {
  if (isBlank(record.expr)) return REFUSED;
  // Equals again on a finished calculation only commits anew.
  if (record.done) return 'equals';
  try {
    if (isProgrammer()) finishProgrammer(evaluate(record.expr));
    else finishReal(evaluate(record.expr));
  } catch (err) {
    record.error = errorKind(err);
    return FAILED;
  }
  record.done = true;
  record.error = null;
  return 'equals';
}

// An entry made in the unsigned reading is marked, so a recall reads it so again.
function finishProgrammer(value) {
  const { base, word } = settings();
  const grouped = Engine.progFormat(value, base, word, true, readingOptions());
  const meta = { prog: true, base, word, raw: value.toString() };
  pushHistory(record.expr, grouped, progOptions().unsigned ? { ...meta, unsigned: true } : meta);
  record.progAns = value;
}

// The entry keeps whether its value is exact, judged before Ans changes.
function finishReal(value) {
  const exact = exactness(record.expr, value);
  pushHistory(record.expr, value, { mode: settings().mode, exact });
  record.ans = value;
  record.ansExact = exact;
  store().set('ans', value);
}

// Anything thrown that is not the engine's own error (a bug, a stack overflow
// on absurd nesting) still reads as a syntax error rather than escaping.
function errorKind(err) {
  return (err instanceof Engine.CalcError && err.code) || 'syntax';
}
