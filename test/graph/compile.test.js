import { test } from 'node:test';
import assert from 'node:assert/strict';
import './helpers.js';
import { INVALID, compileAll, engineText } from '../../graph/compile.js';

test('the text the engine reads: "y =" dropped, the comma rule applied', () => {
  const cases = [
    ['', '.', null],
    ['   ', ',', null],
    ['y = 2x+1', '.', ' 2x+1'],
    ['  y=sin(x)', '.', 'sin(x)'],
    ['y=', '.', ''],
    ['y = y = x', '.', ' y = x'],
    ['max(x;0,5)', ',', 'max(x,0.5)'],
    ['max(x;0,5)', '.', 'max(x;0,5)'],
    ['max(x, 0.5)', '.', 'max(x, 0.5)'],
  ];
  for (const [src, dec, text] of cases) assert.equal(engineText(src, dec), text, src);
});

test('each entry compiles to nothing, invalid or an evaluator in radians', () => {
  const fns = ['', 'y= ', 'y = 2x+1', 'sin(x)', 'x+', 'max(x;0,5)', '1/x'].map((src) => ({ src }));
  const slots = compileAll(fns, ',');
  assert.deepEqual(slots.slice(0, 2), [null, INVALID]);
  assert.equal(slots[2](3), 7);
  assert.equal(slots[3](Math.PI / 2), 1);
  assert.equal(slots[4], INVALID);
  assert.deepEqual([slots[5](0), slots[5](2)], [0.5, 2]);
  assert.ok(Number.isNaN(slots[6](0)));
  // With the decimal point, ; separates arguments as , does: max(x, 0, 5).
  assert.equal(compileAll([{ src: 'max(x;0,5)' }], '.')[0](0), 5);
});
