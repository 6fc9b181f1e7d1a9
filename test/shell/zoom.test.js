import { test } from 'node:test';
import assert from 'node:assert/strict';
import { SIZES, nextZoom, presetOf, startZoom } from '../../shell/zoom-steps.js';

test('keyboard zoom steps by tenths between 0.9 and 1.3; 0 goes back to 1', () => {
  const steps = [
    [1, 0.1, 1.1],
    [1.1, 0.1, 1.2],
    [1.2, 0.1, 1.3],
    [1.3, 0.1, 1.3],
    [1, -0.1, 0.9],
    [0.9, -0.1, 0.9],
    [1.15, 0.1, 1.25],
    [1.15, -0.1, 1.05],
    [1.3, -0.1, 1.2],
    [1.1, 0, 1],
    [1, 0, 1],
    [1.29, 0.1, 1.3],
  ];
  for (const [from, delta, to] of steps) {
    assert.equal(nextZoom(from, delta), to, `${from} ${delta > 0 ? '+' : ''}${delta}`);
  }
});

test('a factor names its preset, or "custom" between presets', () => {
  assert.deepEqual(SIZES, { s: 0.9, m: 1, l: 1.15, xl: 1.3 });
  const names = [
    [0.9, 's'],
    [1, 'm'],
    [1.15, 'l'],
    [1.3, 'xl'],
    [1.1, 'custom'],
    [1.25, 'custom'],
  ];
  for (const [factor, key] of names) assert.equal(presetOf(factor), key, String(factor));
});

test('the start zoom is the stored factor within range, 1 when 0 or missing', () => {
  const starts = [
    [1.15, 1.15],
    [0, 1],
    [undefined, 1],
    [NaN, 1],
    [5, 1.3],
    [-2, 0.9],
  ];
  for (const [stored, zoom] of starts) assert.equal(startZoom(stored), zoom, String(stored));
});
