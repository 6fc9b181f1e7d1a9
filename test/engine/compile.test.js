// Compiled functions of x: read once, never throw, raw values, and the same
// numbers as walking the tree.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { evaluate } from '../../engine/evaluate.js';
import { CalcError, compile, parse } from '../../engine/index.js';

/** The tree walker's raw value, not-a-number where it fails. */
function walked(src, x, angle = 'rad', ans = 0) {
  const vars = { x };
  try {
    return evaluate(parse(src, vars), { angle, ans, vars });
  } catch (err) {
    assert.ok(err instanceof CalcError);
    return NaN;
  }
}

const X_VALUES = [
  -1000, -90, -3.5, -2, -1, -0.5, -0, 0, 1e-9, 0.5, 1, 2, 3, 45, 90, 180, 400, 1e300,
];

const EXPRESSIONS = [
  'x^2',
  'sin(x)*x^2/4-1',
  '1/x',
  '10^x',
  'sqrt(x)',
  'x!',
  '-x²+3x-2',
  '2x(x+1)(x-1)',
  'x mod 3',
  'mod(x, 3)',
  'abs(x)+floor(x)-ceil(x)',
  'e^-x^2',
  'x^(1/3)',
  '(-8)^x',
  'ln(x)+log(x)+log2(x)',
  'tan(x)+sec(x)-cot(x)',
  'asin(x)+acos(x)+atan(x)',
  'sinh x cosh x tanh x',
  'root(x,3)+logb(x,2)',
  'nCr(x,2)+nPr(x,2)',
  'gcd(x,12)+lcm(x,4)',
  'min(x,1,2)+max(x,-1)+hypot(x,3,4)',
  'x+10%',
  'x-10%',
  'x*10%',
  '√x√x',
  'sin(x,1/0)',
  'sqrt(x,x)',
  'max()+x',
  'x+1/0',
  '0/0*x',
  'acosh(0.5)^0+x',
  'x^0+sqrt(-1)',
  'pi*x+tau-phi+e',
  'gamma(x)',
  'sin()+x',
  'ln()+x',
  'trunc(x)+frac(x)+round(x)+sign(x)+cbrt(x)+exp(x)',
  '3(4)x',
  '((((x))))',
  'x/0',
  'x^2^0.5',
  'x^-2',
  '-x^0.5',
];

describe('compiled values equal the tree walker bit for bit', () => {
  for (const src of EXPRESSIONS) {
    test(src, () => {
      for (const angle of ['rad', 'deg']) {
        const f = compile(src, { angle });
        for (const x of X_VALUES) {
          assert.ok(Object.is(f(x), walked(src, x, angle)), `${src} at x = ${x} (${angle})`);
        }
      }
    });
  }
});

describe('documented behaviour', () => {
  test('raw values, not-a-number for failures, infinities unchanged', () => {
    assert.equal(compile('x^2')(2), 4);
    assert.ok(Number.isNaN(compile('1/x')(0)));
    assert.equal(compile('10^x')(400), Infinity);
    assert.ok(Number.isNaN(compile('sqrt(x)')(-1)));
    assert.equal(compile('0.1+x')(0.2), 0.30000000000000004);
    assert.equal(compile('Ans')(7), 0);
    assert.equal(compile('x^-1')(-0), Infinity);
    assert.equal(compile('x^(-3)')(-0), Infinity);
    assert.equal(compile('Ans+x', { ans: 5 })(1), 6);
  });

  test('reading errors are thrown by compile itself', () => {
    for (const [src, kind] of [
      ['x+', 'incomplete'],
      ['', 'empty'],
      ['y', 'unknown'],
      ['x)', 'syntax'],
    ]) {
      assert.throws(
        () => compile(src),
        (err) => err instanceof CalcError && err.code === kind,
      );
    }
  });

  test('the context: radians by default, the angle unit given, more variables', () => {
    assert.equal(compile('sin(x)')(Math.PI / 2), 1);
    assert.equal(compile('sin(x)', { angle: 'deg' })(90), 1);
    assert.equal(compile('x*k', { vars: { k: 3 } })(2), 6);
    assert.equal(compile('x', { vars: { x: 9 } })(2), 2);
    assert.ok(Number.isNaN(compile('x*k', { vars: { k: undefined } })(2)));
  });

  test('never throws, whatever it is given', () => {
    const f = compile('x+1');
    assert.equal(f('2'), 3);
    assert.equal(f(2n), 3);
    assert.ok(Number.isNaN(f(Symbol('x'))));
    assert.ok(Number.isNaN(f(undefined)));
    assert.ok(
      Number.isNaN(
        f({
          valueOf: () => {
            throw new Error('hostile');
          },
        }),
      ),
    );
  });

  test('rand is drawn anew on each call', () => {
    const f = compile('rand()+x*0');
    const values = new Set(Array.from({ length: 50 }, () => f(1)));
    assert.ok(values.size > 40);
    for (const v of values) assert.ok(v >= 0 && v < 1);
    assert.ok(Number.isNaN(compile('rand(1/x)')(0)));
    assert.ok(Number.isNaN(compile('rand(sqrt(x), 1)')(-1)));
    assert.ok(compile('rand(1/x)')(1) < 1);
  });

  test('very long and deeply nested trees evaluate without exhausting the stack', () => {
    const sum = compile(Array(20000).fill('x').join('+'));
    assert.equal(sum(1), 20000);
    const signs = compile('-'.repeat(20001) + 'x');
    assert.equal(signs(2), -2);
    const nested = compile('x+('.repeat(200) + 'x' + ')'.repeat(200));
    assert.equal(nested(1), 201);
    const postfix = compile('x' + '²'.repeat(2000));
    assert.equal(postfix(1), 1);
    const wide = compile('max(' + 'x,'.repeat(20000) + '7)');
    assert.equal(wide(9), 9);
    const wideAndDeep = compile('(x+x+x+x)*'.repeat(6000) + '1');
    assert.equal(wideAndDeep(0.25), 1);
  });
});
