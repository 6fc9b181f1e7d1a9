import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fn, formatter } from './helpers.js';
import { hoverBox, hoverContent } from '../../graph/hover.js';
import { INVALID } from '../../graph/compile.js';

test('one row per shown curve, numbered by its place in the whole list', () => {
  const fns = [
    { src: 'x^2', on: true },
    { src: 'sin(x)', on: false },
    { src: 'x/3', on: true },
    { src: 'sqrt(x)', on: true },
    { src: '', on: true },
    { src: 'x+', on: true },
  ];
  const slots = [fn('x^2'), fn('sin(x)'), fn('x/3'), fn('sqrt(x)'), null, INVALID];
  const { head, rows } = hoverContent(fns, slots, -1.5, formatter());
  assert.equal(head, 'x = -1,5');
  assert.deepEqual(
    rows.map((r) => r.text),
    ['y1 = 2,25', 'y3 = -0,5'],
  );
  const sloped = hoverContent([{ src: 'x^2', on: true, d: true }], [fn('x^2')], 1.5, formatter());
  assert.deepEqual(
    sloped.rows.map((r) => [r.text, r.slope ?? false]),
    [
      ['y1 = 2,25', false],
      ['y1′ = 3', true],
    ],
  );
  const third = hoverContent(fns, slots, 1 / 3, formatter({ lang: 'en' }));
  assert.equal(third.head, 'x = 0.333333');
  assert.equal(third.rows[1].text, 'y3 = 0.111111111111111');
});

test('the box sits right of the cursor unless it would reach the buttons', () => {
  // 600 × 400 canvas, widest text 100 px, two rows: 134 × 58.
  assert.deepEqual(hoverBox(100, 200, 600, 400, 100, 2), {
    left: 114,
    top: 171,
    width: 134,
    height: 58,
  });
  // 400 + 14 + 134 = 548 > 546: the box goes left of the line.
  assert.equal(hoverBox(400, 200, 600, 400, 100, 2).left, 400 - 134 - 14);
  assert.equal(hoverBox(398, 200, 600, 400, 100, 2).left, 412);
  // Near the top and bottom edges the box stays 8 px inside.
  assert.equal(hoverBox(100, 0, 600, 400, 100, 2).top, 8);
  assert.equal(hoverBox(100, 399, 600, 400, 100, 2).top, 400 - 58 - 8);
});
