import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  MAX_FUNCTIONS,
  MAX_SCALE,
  MAX_SOURCE_LENGTH,
  MIN_SCALE,
  defaultState,
  restoreState,
} from '../../graph/state.js';

const line = (src, on = true, d = false) => ({ src, on, d });

test('stored fields replace the defaults one by one', () => {
  assert.deepEqual(restoreState({ cx: 3 }), { ...defaultState(), cx: 3 });
  assert.deepEqual(restoreState({ fns: [line('x', false)], scale: 80 }), {
    ...defaultState(),
    fns: [line('x', false)],
    scale: 80,
  });
  const stored = {
    fns: [line('x', true, true)],
    table: { on: true, start: '-1', step: '0,5' },
    trace: 'pi/4',
  };
  assert.deepEqual(restoreState(stored), { ...defaultState(), ...stored });
  // Entries stored before the slope switch existed show no slope.
  assert.deepEqual(restoreState({ fns: [{ src: 'x', on: true }] }).fns, [line('x')]);
  assert.deepEqual(restoreState({ cx: 1e300, cy: -1e300 }).cx, 1e300);
});

test('a stored state of the wrong shape falls back to the defaults', () => {
  const defaults = defaultState();
  const hostile = [
    null,
    42,
    'sin(x)',
    [line('x')],
    { fns: 'x' },
    { fns: [] },
    { fns: [line('x'), 'x'] },
    { fns: [{ src: 5, on: true }] },
    { fns: [{ src: 'x', on: 'yes' }] },
    { fns: Array.from({ length: MAX_FUNCTIONS + 1 }, () => line('x')) },
    { fns: [line('x'.repeat(MAX_SOURCE_LENGTH + 1))] },
    { fns: [line('1+'.repeat(500000) + '1')] },
    { cx: 'far', cy: null, scale: -3 },
    { cx: Infinity, cy: NaN, scale: 0 },
    { table: 'on', trace: 5 },
    { table: { on: 1, start: 2, step: 'x'.repeat(MAX_SOURCE_LENGTH + 1) }, trace: ['1'] },
  ];
  for (const stored of hostile) {
    assert.deepEqual(restoreState(stored), defaults, JSON.stringify(stored)?.slice(0, 60));
  }
});

test('a damaged part of the table keeps its default, the rest stays', () => {
  assert.deepEqual(restoreState({ table: { on: true, start: 3, step: '2' } }).table, {
    on: true,
    start: '',
    step: '2',
  });
  assert.equal(restoreState({ fns: [{ src: 'x', on: true, d: 'yes' }] }).fns[0].d, false);
});

test('a stored scale outside the limits is held within them', () => {
  assert.equal(restoreState({ scale: 1e9 }).scale, MAX_SCALE);
  assert.equal(restoreState({ scale: 1e-9 }).scale, MIN_SCALE);
});
