import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, act, calc, setUp, stored, toasts, viewCalls } from './harness.js';

const { currentDouble } = await import('../../calculator/model/memory-stack.js');

/** Recalls a value as a click on its memory row does: the action on its index. */
function recall(value) {
  calc.memory.unshift(value);
  return act('recall:0');
}

const top = (v) => ` · ${App.fmt(v)}`;

test('memory operations on the top value, with their toasts', () => {
  // [memory before, starting record, code, memory after, toast or null]
  const cases = [
    [[], { ans: 12 }, 'MS', [12], `MS${top(12)}`],
    [[4], { expr: '2+3' }, 'MS', [5, 4], `MS${top(5)}`],
    [[4], { expr: '2+3', done: true, ans: 9 }, 'MS', [9, 4], `MS${top(9)}`],
    [[5, 6], {}, 'MC', [], 'MC'],
    [[], {}, 'MC', [], 'MC'],
    [[], { expr: '3' }, 'M+', [3], `M+${top(3)}`],
    [[10, 1], { expr: '3' }, 'M-', [7, 1], `M\u2212${top(7)}`],
    [[], { expr: '5' }, 'M-', [-5], `M\u2212${top(-5)}`],
    [[0.1], { expr: '0.2' }, 'M+', [0.3], `M+${top(0.3)}`],
    [[0], { expr: '1.5E-7' }, 'M+', [1.5e-7], `M+${top(1.5e-7)}`],
    [[], { ans: 1.5e-7 }, 'M+', [1.5e-7], `M+${top(1.5e-7)}`],
    [[-2], { expr: '-3' }, 'M-', [1], `M\u2212${top(1)}`],
    [[1e21], { expr: '1E+21' }, 'M+', [2e21], `M+${top(2e21)}`],
  ];
  for (const [before, record, code, after, toast] of cases) {
    setUp(record);
    calc.memory.push(...before);
    act(`mem:${code}`);
    const label = `${code} on ${JSON.stringify(before)} ${JSON.stringify(record)}`;
    assert.deepEqual(calc.memory, after, label);
    assert.deepEqual(stored('memory'), after, label);
    assert.deepEqual(toasts, [toast], label);
    assert.deepEqual(viewCalls, [['memoryChanged']], label);
  }
});

test('MR recalls the top value; on an empty memory it does nothing at all', () => {
  setUp({ expr: '2' });
  calc.memory.push(5, 6);
  act('mem:MR');
  assert.equal(calc.expr, '2*5');
  assert.deepEqual([toasts, stored('memory')], [[], undefined]);

  setUp({ expr: '2' });
  act('mem:MR');
  assert.deepEqual([calc.expr, toasts, viewCalls, stored('memory')], ['2', [], [], undefined]);
});

test('an overflowing M+ or M- leaves the memory as it was, unstored and silent', () => {
  for (const [code, value, current] of [
    ['M+', 1.7e308, '1.7E+308'],
    ['M-', -1.7e308, '1.7E+308'],
  ]) {
    setUp({ expr: current });
    calc.memory.push(value, 1);
    act(`mem:${code}`);
    assert.deepEqual(calc.memory, [value, 1]);
    assert.deepEqual([toasts, viewCalls, stored('memory')], [[], [], undefined]);
  }
});

test('unknown memory codes are ignored', () => {
  act('mem:M*');
  act('mem:toString');
  assert.deepEqual([calc.memory, toasts, viewCalls], [[], [], []]);
});

test('currentDouble: the current value as a double, also in the programmer mode', () => {
  const cases = [
    [{ expr: '1/4' }, 0.25],
    [{ expr: '1/0', ans: 3 }, 3],
    [{ expr: 'FF', settings: { mode: 'programmer', base: 16 } }, 255],
    [{ expr: '', progAns: -1n, settings: { mode: 'programmer' } }, -1],
    [{ expr: '', progAns: 2n ** 63n - 1n, settings: { mode: 'programmer' } }, 2 ** 63],
  ];
  for (const [record, value] of cases) {
    setUp(record);
    assert.equal(
      currentDouble(),
      value,
      JSON.stringify(record, (_k, v) => String(v)),
    );
  }
});

test('recall into the expression', () => {
  // [expression, finished, value, expression afterwards, settings]
  const cases = [
    ['2', false, 5, '2*5'],
    ['2+', false, 5, '2+5'],
    ['2+', false, -5, '2+(-5)'],
    ['2+3', true, 5, '5'],
    ['2+3', true, -5, '(-5)'],
    ['', false, 1.5e-7, '1.5E-7'],
    ['(2)', false, 3, '(2)*3'],
    ['π', false, 3, 'π*3'],
    ['2*e', false, 3, '2*e*3'],
    ['2.', false, 3, '2.*3'],
    ['sin(', false, 3, 'sin(3'],
    ['FF+', false, 255, 'FF+FF', { mode: 'programmer', base: 16 }],
    ['F', false, 1, 'F*1', { mode: 'programmer', base: 16 }],
    ['', false, -1, '(-1)', { mode: 'programmer', base: 10 }],
    ['', false, -1, 'FF', { mode: 'programmer', base: 16, word: 'byte' }],
    ['', false, 2.7, '2', { mode: 'programmer', base: 10 }],
    ['', false, 1e30, '0', { mode: 'programmer', base: 10, word: 'byte' }],
  ];
  for (const [expr, done, value, after, settings] of cases) {
    setUp({ expr, done, error: 'divzero', settings });
    recall(value);
    const label = `${value} into ${expr}`;
    assert.deepEqual([calc.expr, calc.caret, calc.done], [after, after.length, false], label);
    assert.equal(calc.error, 'divzero', 'the error stays');
    assert.deepEqual(viewCalls, [['render']], label);
  }
});

test('recall inserts at the caret', () => {
  setUp({ expr: '2+', caret: 0 });
  recall(4);
  assert.deepEqual([calc.expr, calc.caret], ['42+', 1]);
});

test('the memory list rows act on their own slot', () => {
  // [memory before, index, button, current expression, memory after]
  const cases = [
    [[1, 2, 3], 1, 'mc', '', [1, 3]],
    [[1, 2, 3], 0, 'm+', '10', [11, 2, 3]],
    [[1, 2, 3], 2, 'm-', '10', [1, 2, -7]],
    [[0.1, 2], 0, 'm+', '0.2', [0.3, 2]],
  ];
  for (const [before, index, x, expr, after] of cases) {
    setUp({ expr });
    calc.memory.push(...before);
    act(`memslot:${index}:${x}`);
    assert.deepEqual([calc.memory, stored('memory')], [after, after], `${x} ${index}`);
    assert.deepEqual([viewCalls, toasts], [[['memoryChanged']], []]);
  }
});

test('row buttons on a missing slot, an unknown button or an overflow change nothing', () => {
  const cases = [
    [5, 'mc', ''],
    [-1, 'mc', ''],
    [0.5, 'mc', ''],
    [0, 'mx', ''],
    [0, 'm+', '1.7E+308'],
  ];
  for (const [index, x, expr] of cases) {
    setUp({ expr });
    calc.memory.push(1.7e308, 2);
    act(`memslot:${index}:${x}`);
    assert.deepEqual(calc.memory, [1.7e308, 2], `${x} ${index}`);
    assert.deepEqual([viewCalls, stored('memory')], [[], undefined]);
  }
});

test('clearing the memory empties, stores and announces', () => {
  calc.memory.push(1, 2);
  act('clearlist:memory');
  assert.deepEqual([calc.memory, stored('memory'), viewCalls], [[], [], [['memoryChanged']]]);
});

test('an undone clear puts the values back below newer ones, words whole', () => {
  calc.memory.push(2n ** 63n - 1n, 0.5);
  act('clearlist:memory');
  calc.memory.push(7);
  act('undoclear:memory');
  assert.deepEqual(calc.memory, [7, 2n ** 63n - 1n, 0.5]);
  assert.deepEqual(stored('memory'), [7, { word: '9223372036854775807' }, 0.5]);
});
