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

const line = (src, on = true) => ({ src, on });

test('stored fields replace the defaults one by one', () => {
  assert.deepEqual(restoreState({ cx: 3 }), { ...defaultState(), cx: 3 });
  assert.deepEqual(restoreState({ fns: [line('x', false)], scale: 80 }), {
    fns: [line('x', false)],
    cx: 0,
    cy: 0,
    scale: 80,
  });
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
  ];
  for (const stored of hostile) {
    assert.deepEqual(restoreState(stored), defaults, JSON.stringify(stored)?.slice(0, 60));
  }
});

test('a stored scale outside the limits is held within them', () => {
  assert.equal(restoreState({ scale: 1e9 }).scale, MAX_SCALE);
  assert.equal(restoreState({ scale: 1e-9 }).scale, MIN_SCALE);
});
