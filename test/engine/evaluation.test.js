// Grammar readings, operator arithmetic and the clean-up of results, as
// calc returns them (angle unit degrees unless a case says otherwise).
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { calc } from '../../engine/index.js';
import { outcome, table } from './golden.js';

table('grammar readings', [
  ['-2^2', -4],
  ['-2²', -4],
  ['(-2)^2', 4],
  ['2^-3', 0.125],
  ['2^3^2', 512],
  ['-7 mod 3', 2],
  ['2π', 6.28318530717959],
  ['3(4)', 12],
  ['(2)(3)', 6],
  ['2 3', 6],
  ['1 000', 0],
  ['2sin(30)', 1],
  ['2√9', 6],
  ['sin(30)(2)', 1],
  ['6/2(3)', 9],
  ['1/2π', 1.5707963267949],
  ['2 -3', -1],
  ['sin 30', 0.5],
  ['sin 30^2', 0],
  ['sin 2π', 0.109640002454558],
  ['sin-30', -0.5],
  ['√4²', 4],
  ['√2^2', 2],
  ['√√16', 2],
  ['5!', 120],
  ['3!^2', 36],
  ['2^3!', 64],
  ['3!!', 720],
  ['50%', 0.5],
  ['5%%', 0.0005],
  ['mod(7,3)', 1],
  ['2+mod(7,3)', 3],
  ['2mod(3)', 2],
  ['mod 7', 'incomplete'],
  ['--+-5', -5],
  ['2 sin 30 cos 60', 0.5],
  ['sinsin30', 'unknown'],
  ['sin(sin(30))', 0.00872653549837393],
  ['2·3×4÷6−1', 3],
  ['max(1;5;3)', 5],
]);

table('balancing and numbers', [
  ['sin(30', 0.5],
  ['((2', 2],
  ['2E3', 2000],
  ['2E-', 2],
  ['.E5', 'domain'],
  ['.', 0],
  ['pie', 8.53973422267357],
  ['1E400', 'overflow'],
]);

table(
  'Ans and variables',
  [
    ['Ans', 3],
    ['ans*2', 6],
    ['Ans+1', 4],
    ['ans²', 9],
    ['2Ans', 6],
  ],
  { ans: 3 },
);

table(
  'variables of the context',
  [
    ['2x', 10],
    ['xy', 'unknown'],
    ['x+e', 7.71828182845904],
  ],
  { vars: { x: 5, y: undefined } },
);

table('percent rule and arithmetic', [
  ['200+10%', 220],
  ['200-10%', 180],
  ['100+50+10%', 165],
  ['200*10%', 20],
  ['200+(10%)', 200.1],
  ['200+-10%', 199.9],
  ['200+10%²', 200.01],
  ['10%+200', 200.1],
  ['(-8)^(1/3)', -2],
  ['(-32)^0.2', -2],
  ['(-8)^(-1/3)', -0.5],
  ['(-8)^(2/3)', 'domain'],
  ['(-2)^0.5', 'domain'],
  ['(-2)^3', -8],
  ['0^0', 1],
  ['0^-1', 'overflow'],
  ['(-0)^-1', 'overflow'],
  ['1^(0/0)', 'undefined'],
  ['7 mod -3', -2],
  ['5.5 mod 2', 1.5],
  ['-7 mod -3', -1],
  ['5 mod 0', 'divzero'],
  ['1/0', 'divzero'],
  ['-1/-0', 'divzero'],
  ['0/0', 'undefined'],
  ['0/-0', 'undefined'],
  ['10^400', 'overflow'],
  ['10^-400', 0],
  ['(1/0)+sqrt(-1)', 'divzero'],
  ['sqrt(-1)+1/0', 'domain'],
  ['acosh(0.5)^0', 1],
  ['acosh(0.5)+1/0', 'divzero'],
]);

table('clean-up of results', [
  ['0.1+0.2', 0.3],
  ['2/3', 0.666666666666667],
  ['-2/3', -0.666666666666667],
  ['tan(45)', 1],
  ['1000000000000005', 1000000000000010],
  ['-1000000000000005', -1000000000000010],
  ['123456789012345678', 123456789012346000],
  ['tan(180)', 0],
  ['-0', 0],
  ['1/tan(180)', 'divzero'],
  ['1.7976931348623157E308', 'overflow'],
  ['4.9E-324', 4.94065645841247e-324],
]);

test('a result of -0 comes back as +0', () => {
  assert.ok(Object.is(calc('-0*5'), 0));
  assert.ok(Object.is(calc('tan(-180)'), 0));
});

test('angle units: default degrees, radians and grads, anything else radians', () => {
  assert.equal(calc('sin(90)'), 1);
  assert.equal(calc('sin(90)', {}), 1);
  assert.equal(calc('sin(100)', { angle: 'grad' }), 1);
  assert.equal(calc('asin(1)', { angle: 'rad' }), 1.5707963267949);
  assert.equal(calc('asin(1)', { angle: 'turns' }), 1.5707963267949);
  assert.equal(calc('cos(π)', { angle: 'rad', ans: null, vars: null }), -1);
});

test('texts that are not strings are read as text, absent ones as empty', () => {
  assert.equal(calc(42), 42);
  assert.equal(outcome(undefined), 'empty');
  assert.equal(outcome(null), 'empty');
});

test('errors reach the caller fresh and carry their kind as message', () => {
  let a;
  let b;
  try {
    calc('1/0');
  } catch (err) {
    a = err;
  }
  try {
    calc('1/0');
  } catch (err) {
    b = err;
  }
  assert.notEqual(a, b);
  assert.equal(a.name, 'CalcError');
  assert.equal(a.message, 'divzero');
  assert.ok(a instanceof Error);
});
