import { test } from 'node:test';
import assert from 'node:assert/strict';
import { layerKey, uncovered } from '../../graph/pan.js';

test('a copy moved by (ox, oy) leaves strips at the edges it moved away from', () => {
  const cases = [
    [0, 0, []],
    [10, 0, [[0, 0, 10, 200]]],
    [-10, 0, [[290, 0, 10, 200]]],
    [0, 7, [[0, 0, 300, 7]]],
    [0, -7, [[0, 193, 300, 7]]],
    [
      -10,
      7,
      [
        [290, 0, 10, 200],
        [0, 0, 300, 7],
      ],
    ],
    // Moved further than the canvas: the whole canvas is one strip.
    [-900, 0, [[0, 0, 300, 200]]],
    [0, 500, [[0, 0, 300, 200]]],
  ];
  for (const [ox, oy, strips] of cases) {
    assert.deepEqual(uncovered(300, 200, ox, oy), strips, `${ox}, ${oy}`);
  }
});

test('a layer is kept for what is shown and the scale, not the centre', () => {
  const fns = [
    { src: 'x', on: true, d: false },
    { src: 'x^2', on: false, d: true },
  ];
  assert.equal(layerKey(fns, 50), layerKey(structuredClone(fns), 50));
  assert.notEqual(layerKey(fns, 50), layerKey(fns, 51));
  assert.notEqual(layerKey(fns, 50), layerKey([fns[0], { ...fns[1], on: true }], 50));
  assert.notEqual(layerKey(fns, 50), layerKey([{ ...fns[0], d: true }, fns[1]], 50));
});
