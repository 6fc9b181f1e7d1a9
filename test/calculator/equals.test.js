import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, act, calc, setUp, stored, viewCalls } from './harness.js';

const { currentValue } = await import('../../calculator/model/evaluate-expr.js');
const equals = () => act('eq');

test('real equals: value, answer, stored answer, history entry, commit redraw', () => {
  setUp({ expr: '2+3', settings: { mode: 'scientific', angle: 'rad' } });
  assert.equal(equals(), 'equals');
  assert.deepEqual([calc.done, calc.error, calc.ans, calc.expr], [true, null, 5, '2+3']);
  assert.equal(stored('ans'), 5);
  const [entry] = calc.history;
  assert.deepEqual(Object.keys(entry), ['expr', 'result', 'ts', 'angle', 'mode', 'exact']);
  assert.deepEqual(
    { ...entry, ts: 0 },
    {
      expr: '2+3',
      result: 5,
      ts: 0,
      angle: 'rad',
      mode: 'scientific',
      exact: true,
    },
  );
  assert.ok(Math.abs(entry.ts - Date.now()) < 60_000);
  assert.deepEqual(stored('history'), calc.history);
  assert.deepEqual(viewCalls, [['historyChanged'], ['render', true]]);
});

test('real equals uses the angle unit and the last answer', () => {
  const cases = [
    ['sin(90)', 'deg', 0, 1],
    ['sin(90)', 'rad', 0, 0.893996663600558],
    ['cos(200)', 'grad', 0, -1],
    ['Ans*2', 'deg', 4, 8],
    ['0.1+0.2', 'deg', 0, 0.3],
  ];
  for (const [expr, angle, ans, value] of cases) {
    setUp({ expr, ans, settings: { angle } });
    act('eq');
    assert.equal(calc.ans, value, `${expr} ${angle}`);
  }
});

test('equals on a finished calculation only redraws; a blank expression is refused', () => {
  setUp({ expr: '2+3' });
  act('eq');
  viewCalls.length = 0;
  assert.equal(act('eq'), 'equals');
  assert.equal(calc.history.length, 1);
  assert.deepEqual(viewCalls, [['render', true]]);

  for (const expr of ['', '   ']) {
    setUp({ expr });
    assert.equal(act('eq'), 'error');
    assert.deepEqual([viewCalls, calc.history.length, calc.error], [[], 0, null]);
  }
});

test('a failed equals sets the error kind and keeps the input and the answers', () => {
  // [expression, mode, error kind]
  const cases = [
    ['1/0', 'standard', 'divzero'],
    ['0/0', 'standard', 'undefined'],
    ['5+', 'standard', 'incomplete'],
    ['foo', 'scientific', 'unknown'],
    ['5 $', 'standard', 'syntax'],
    ['sqrt(-4)', 'scientific', 'domain'],
    ['10^400', 'scientific', 'overflow'],
    ['5/0', 'programmer', 'divzero'],
    ['5 +', 'programmer', 'incomplete'],
    ['12 34', 'programmer', 'syntax'],
    ['<img src=x onerror=alert(1)>', 'standard', 'syntax'],
  ];
  for (const [expr, mode, kind] of cases) {
    setUp({ expr, caret: 1, ans: 7, progAns: 9n, settings: { mode } });
    assert.equal(act('eq'), 'error', expr);
    assert.equal(calc.error, kind, expr);
    assert.deepEqual(
      [calc.expr, calc.caret, calc.ans, calc.progAns, calc.done],
      [expr, 1, 7, 9n, false],
    );
    assert.deepEqual([viewCalls, calc.history.length], [[['render', false, true]], 0], expr);
    assert.equal(stored('ans'), undefined);
  }
});

test('a failure without a kind counts as a syntax error', () => {
  const engine = globalThis.Engine;
  const throwers = [
    () => {
      throw new Error('not the engine');
    },
    () => {
      throw new RangeError('Maximum call stack size exceeded');
    },
    () => {
      throw new engine.CalcError('');
    },
  ];
  try {
    for (const thrower of throwers) {
      globalThis.Engine = { ...engine, calc: thrower };
      setUp({ expr: '1+1' });
      assert.equal(act('eq'), 'error');
      assert.equal(calc.error, 'syntax');
    }
  } finally {
    globalThis.Engine = engine;
  }
});

test('a successful equals clears the error', () => {
  setUp({ expr: '1+1', error: 'divzero' });
  act('eq');
  assert.equal(calc.error, null);
});

test('programmer equals: grouped result, raw digits, answer; tl.ans untouched', () => {
  // [expression, base, word, result, raw]
  const cases = [
    ['FF', 16, 'byte', 'FF', '-1'],
    ['FFFF', 16, 'qword', 'FFFF', '65535'],
    ['1<<63', 10, 'qword', '-9.223.372.036.854.775.808', '-9223372036854775808'],
    ['-1', 2, 'byte', '1111 1111', '-1'],
    ['4096', 10, 'qword', '4.096', '4096'],
  ];
  for (const [expr, base, word, result, raw] of cases) {
    setUp({ expr, settings: { mode: 'programmer', base, word, angle: 'grad' } });
    assert.equal(act('eq'), 'equals', expr);
    const [entry] = calc.history;
    assert.deepEqual(Object.keys(entry), [
      'expr',
      'result',
      'ts',
      'angle',
      'prog',
      'base',
      'word',
      'raw',
    ]);
    assert.deepEqual(
      { ...entry, ts: 0 },
      { expr, result, ts: 0, angle: 'grad', prog: true, base, word, raw },
    );
    assert.equal(calc.progAns, BigInt(raw));
    assert.equal(calc.done, true);
    assert.equal(stored('ans'), undefined);
  }
});

test('currentValue: the answer when finished, blank or unreadable, else the value', () => {
  // [expression, done, mode, value]; answers are 7 and 9n
  const cases = [
    ['2+3', false, 'standard', 5],
    ['2+3', true, 'standard', 7],
    ['', false, 'standard', 7],
    ['  ', false, 'standard', 7],
    ['2+', false, 'standard', 7],
    ['Ans+1', false, 'scientific', 8],
    ['sin(90', false, 'scientific', 1],
    ['A+1', false, 'programmer', 11n],
    ['A+1', true, 'programmer', 9n],
    ['', false, 'programmer', 9n],
    ['A+', false, 'programmer', 9n],
  ];
  for (const [expr, done, mode, value] of cases) {
    setUp({ expr, done, ans: 7, progAns: 9n, settings: { mode, base: 16 } });
    assert.equal(currentValue(), value, `${expr} ${done} ${mode}`);
  }
});

test('typing after equals continues from the answer or starts anew', () => {
  setUp({ expr: '2+3' });
  act('eq');
  act('op:*');
  act('d:2');
  assert.equal(calc.expr, '5*2');
  act('eq');
  act('d:4');
  assert.deepEqual([calc.expr, calc.ans, App.S.mode], ['4', 10, 'standard']);
});
