import { test } from 'node:test';
import assert from 'node:assert/strict';
import './harness.js';

const { caretAtFraction } = await import('../../calculator/view/caret-click.js');
const excerpts = await import('../../calculator/view/expr-excerpt.js');
const { tokens } = await import('../../calculator/model/expr-tokens.js');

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

test('on an excerpt, a click maps to the token ends within it', () => {
  const { lineExcerpt } = excerpts;
  const expression = '12+345*'.repeat(1000);
  const excerpt = lineExcerpt(expression, expression.length, false);
  const { start, end } = excerpt;
  const ends = new Set(tokens(expression, false).map((token) => token.end));
  // [fraction, the caret it aims at]
  const cases = [
    [0, start],
    [-1, start],
    [1, end],
    [1.5, end],
    [0.5, (start + end) / 2],
    [0.25, start + (end - start) / 4],
  ];
  for (const [f, target] of cases) {
    const place = caretAtFraction(expression, f, false, excerpt);
    assert.ok(ends.has(place), `${f}: ${place} is a token end`);
    assert.ok(Math.abs(place - target) <= 2, `${f}: ${place} near ${target}`);
  }
  // An excerpt inside one long number holds no token end to go to.
  const digits = '1'.repeat(10000);
  assert.equal(caretAtFraction(digits, 0.5, false, lineExcerpt(digits, 5000, false)), null);
});
