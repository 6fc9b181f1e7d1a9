import { test } from 'node:test';
import assert from 'node:assert/strict';
import './harness.js';

const { fractionOf, fractionHtml } = await import('../../calculator/view/fraction-hint.js');

test('the fraction hint shows small exact fractions of long decimals only', () => {
  const cases = [
    [1 / 3, { n: 1, d: 3 }],
    [-2 / 7, { n: -2, d: 7 }],
    [22 / 7, { n: 22, d: 7 }],
    [1 / 9999, { n: 1, d: 9999 }],
    [Math.SQRT2, null], // no denominator up to 100000 matches
    [0.5, null], // fewer than 6 decimals
    [0.015625, { n: 1, d: 64 }], // exactly 6 decimals
    [0.03125, null], // 1/32, but only 5 decimals
    [Math.PI, null], // no fraction close enough
    [Math.E, null],
    [1 / 10007, null], // found, but the denominator is above 10000
    [1e9 + 1 / 3, null], // the numerator reaches 1e9
    [2, null],
    [0, null],
    [NaN, null],
    [Infinity, null],
    [undefined, null],
    [5n, null],
  ];
  for (const [value, expected] of cases)
    assert.deepEqual(fractionOf(value), expected, String(value));
});

test('the fraction line holds the bold fraction and the word', () => {
  assert.equal(fractionHtml(1 / 3), '<b>1/3</b> · fraction');
  assert.equal(fractionHtml(0.5), '');
});
