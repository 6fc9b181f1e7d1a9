import { test } from 'node:test';
import assert from 'node:assert/strict';
import './harness.js';

const { caretAtFraction } = await import('../../calculator/display.js');

test('a click puts the caret at the token end nearest its share of the width', () => {
  // [expression, fraction, programmer, caret]
  const cases = [
    ['12+345', 0, false, 0],
    ['12+345', -0.4, false, 0],
    ['12+345', 1, false, 6],
    ['12+345', 7, false, 6],
    ['12+345', 0.3, false, 2],
    ['12+345', 0.5, false, 3],
    ['12+345', 0.8, false, 6], // only token ends: never inside 345
    ['2+sin(30)', 0.4, false, 2], // candidates 0 1 2 6 8 9: sin( goes as one
    ['FF AND 0F', 0.7, true, 7],
    ['', 0.3, false, 0],
    // ties keep the end, then the earlier candidate
    ['12', 0.5, false, 2],
    ['1+2+', 0.375, false, 1],
  ];
  for (const [expression, f, programmer, caret] of cases) {
    assert.equal(caretAtFraction(expression, f, programmer), caret, `${expression} at ${f}`);
  }
});
