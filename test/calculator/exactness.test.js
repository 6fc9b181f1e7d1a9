// Whether an answer is exact travels with it: equals judges it, the history
// entry keeps it, a recall brings it back, and storage may hold any damage.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { act, calc, loadModel, run, setUp, stored, useStorage } from './harness.js';

/** Types an expression as paste does and presses equals. */
function equalsOf(expr) {
  run(`paste:${expr} eq`);
  return calc.history[0];
}

test('equals marks each entry and the answer exact or rounded', () => {
  const cases = [
    // [expression, value, exact]
    ['0.1+0.2', 0.3, true],
    ['1/3', 0.333333333333333, false],
    ['2/8', 0.25, true],
    ['sin(30)', 0.5, true],
    ['sqrt(2)', 1.4142135623731, false],
  ];
  for (const [expr, value, exact] of cases) {
    setUp();
    const entry = equalsOf(expr);
    assert.deepEqual([entry.result, entry.exact, calc.ansExact], [value, exact, exact], expr);
    assert.equal(stored('history')[0].exact, exact, expr);
  }
});

test('Ans carries its exactness into the next calculation', () => {
  equalsOf('2/8');
  assert.equal(equalsOf('Ans*4').exact, true);
  setUp();
  equalsOf('1/3');
  // 0.333333333333333 × 3 is shown as 1, but Ans was already rounded
  assert.equal(equalsOf('Ans*3').exact, false);
});

test('a recalled entry brings its mark back; an entry without one leaves it unknown', () => {
  const entry = { expr: '1/3', result: 0.333333333333333, ts: 1, angle: 'deg', mode: 'standard' };
  for (const [mark, ansExact] of [
    [{ exact: false }, false],
    [{ exact: true }, true],
    [{}, null],
  ]) {
    setUp();
    calc.history.unshift({ ...entry, ...mark });
    act('history:0');
    assert.deepEqual([calc.done, calc.ans, calc.ansExact], [true, entry.result, ansExact]);
  }
});

test('stored marks that are not booleans are dropped, keeping their entries', () => {
  const base = { expr: '2/8', result: 0.25, ts: 1, angle: 'deg', mode: 'standard' };
  const history = [true, false, 'yes', 1, null, { a: 1 }].map((exact) => ({ ...base, exact }));
  useStorage({ 'tl.history': JSON.stringify([...history, base]) });
  loadModel();
  assert.deepEqual(
    calc.history.map((e) => e.exact),
    [true, false, undefined, undefined, undefined, undefined, undefined],
  );
  assert.ok(calc.history.every((e) => e.result === 0.25));
  assert.equal(calc.ansExact, null);
});
