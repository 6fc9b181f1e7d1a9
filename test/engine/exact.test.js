// The exactness check: whether the double a calculation gives is its exact
// value, judged in rational arithmetic within a budget.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { calc, isExact } from '../../engine/index.js';

// Time is no part of these verdicts: a busy machine must not change them.
const UNHURRIED = { bits: 8192, ms: 60_000, chars: 10000 };
const exactness = (src, ctx = {}) => isExact(src, calc(src, ctx), { ...ctx, budget: UNHURRIED });

test('results whose digits are the exact value, and those that are rounded', () => {
  const cases = [
    // [expression, angle, exact]
    ['0.1+0.2', 'deg', true],
    ['1/3', 'deg', false],
    ['2/8', 'deg', true],
    ['2÷8×4−1', 'deg', true],
    ['1.5E-7*2', 'deg', true],
    ['123456789*987654321', 'deg', false], // beyond 15 digits: shown rounded
    ['2^-3', 'deg', true],
    ['(2/3)^2', 'deg', false],
    ['200+10%', 'deg', true],
    ['200-12.5%', 'deg', true],
    ['-7 mod 3', 'deg', true],
    ['√2.25', 'deg', true],
    ['√2', 'deg', false],
    ['4^0.5', 'deg', true],
    ['(-8)^(1/3)', 'deg', true],
    ['cbrt(0.001)', 'deg', true],
    ['root(81,4)', 'deg', true],
    ['5!+nCr(10,3)-nPr(5,2)', 'deg', true],
    ['gcd(12,18)+lcm(4,6)+abs(-2.5)+floor(-2.5)+round(2.5)', 'deg', true],
    ['log(0.001)+log2(8)', 'deg', true],
    ['log(2)', 'deg', false],
    ['sin(30)+cos(120)+tan(225)', 'deg', true],
    ['sin(60)', 'deg', false],
    ['cos(200)', 'grad', true],
    ['sin(30)', 'rad', false],
    ['asin(0.5)+acos(-0.5)+atan(-1)', 'deg', true],
    ['acos(0)', 'rad', false],
    ['π', 'deg', false],
    ['2e', 'deg', false],
    ['1.00000000000000000001-1', 'deg', false], // the typed digits are not the double's
    ['0.1000000000000000000000', 'deg', true],
    ['1E-400+1', 'deg', false],
    ['2+rand()*0', 'deg', false],
  ];
  for (const [src, angle, exact] of cases) {
    assert.equal(exactness(src, { angle }), exact, `${src} (${angle})`);
  }
});

test('a value other than the exact one is no match, and Ans counts only when known exact', () => {
  assert.equal(isExact('2/8', 0.25, { budget: UNHURRIED }), true);
  assert.equal(isExact('2/8', 0.3), false);
  assert.equal(isExact('2/8', Infinity), false);
  assert.equal(isExact('Ans*4', 1, { ans: 0.25, ansExact: true, budget: UNHURRIED }), true);
  assert.equal(isExact('Ans*4', 1, { ans: 0.25 }), false);
  assert.equal(
    isExact('Ans*3', 0.999999999999999, { ans: 0.333333333333333, ansExact: false }),
    false,
  );
});

test('past its budget the check answers "not exact" instead of working on', () => {
  const tight = { bits: 32, ms: 60_000, chars: 1000 };
  assert.equal(isExact('2^30', 2 ** 30, { budget: tight }), true);
  assert.equal(isExact('2^40', 2 ** 40, { budget: tight }), false);
  assert.equal(isExact('2^40', 2 ** 40, { budget: UNHURRIED }), true);
  assert.equal(exactness('(1/2)^100000'), false);
  assert.equal(exactness('1^1000000000'), true);
  assert.equal(exactness('170!/169!'), true);
  const sum = Array(2000).fill('1').join('+');
  assert.equal(isExact(sum, 2000, { budget: { bits: 8192, ms: 60_000, chars: 1e6 } }), true);
  // a deadline already past ends the walk at its first look at the clock
  assert.equal(isExact(sum, 2000, { budget: { bits: 8192, ms: -1, chars: 1e6 } }), false);
  assert.equal(isExact(`${sum}+1`, 2001, { budget: { bits: 8192, ms: 1000, chars: 100 } }), false);
  assert.equal(isExact('1E-99999999999+1', 1), false);
  assert.equal(isExact(`${'9'.repeat(5000)}-1`, 1e300), false);
});

test('deep nesting costs no call stack and malformed text is simply not exact', () => {
  const deep = `${'('.repeat(250)}1/4${')'.repeat(250)}`;
  assert.equal(exactness(deep), true);
  for (const src of ['', '1+', '(', 'foo', '1..2']) assert.equal(isExact(src, 1), false, src);
});
