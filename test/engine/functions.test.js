// The function library, constants and angle units, through calc and directly.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { CONSTANTS, CalcError, FUNCTIONS, calc, gamma } from '../../engine/index.js';
import { outcome, table } from './golden.js';

table('trigonometry in degrees', [
  ['sin(30)', 0.5],
  ['sin(180)', 0],
  ['cos(90)', 0],
  ['sin(-180)', 0],
  ['sin(360)', 0],
  ['cos(450)', 0],
  ['sin(-90)', -1],
  ['cos(-540)', -1],
  ['sin(1E300)', 0],
  ['tan(45)', 1],
  ['tan(-45)', -1],
  ['tan(90)', 'domain'],
  ['tan(270)', 'domain'],
  ['tan(-90)', 'domain'],
  ['tan(180)', 0],
  ['asin(1)', 90],
  ['atan(1)', 45],
  ['asin(2)', 'domain'],
  ['acos(-1.5)', 'domain'],
  ['sec(60)', 2],
  ['csc(30)', 2],
  ['sec(90)', 'overflow'],
  ['cot(45)', 1],
  ['cot(90)', 'domain'],
  ['sin()', 'domain'],
  ['sin(30,40)', 0.5],
  ['cos(1/0)', 'divzero'],
]);

table(
  'trigonometry in grads',
  [
    ['sin(100)', 1],
    ['tan(100)', 'domain'],
    ['acos(-1)', 200],
    ['cos(200)', -1],
  ],
  { angle: 'grad' },
);

table(
  'trigonometry in radians',
  [
    ['sin(π)', 0],
    ['cos(π/2)', 0],
    ['asin(1)', 1.5707963267949],
    ['tan(π/2)', 16331239353195400],
    ['sin(90)', 0.893996663600558],
  ],
  { angle: 'rad' },
);

table('hyperbolic, logarithms and roots', [
  ['sinh(1)', 1.1752011936438],
  ['tanh(100)', 1],
  ['acosh(0.5)', 'domain'],
  ['atanh(1)', 'overflow'],
  ['atanh(2)', 'domain'],
  ['exp(710)', 'overflow'],
  ['ln(e)', 1],
  ['ln(0)', 'domain'],
  ['log(-1)', 'domain'],
  ['log2(0)', 'domain'],
  ['sqrt(-1)', 'domain'],
  ['√(-4)', 'domain'],
  ['log(1000)', 3],
  ['log(0.001)', -3],
  ['log(1E-300)', -300],
  ['log2(8)', 3],
  ['cbrt(-27)', -3],
  ['root(27,3)', 3],
  ['root(-27,3)', -3],
  ['root(-8,-1)', -0.125],
  ['root(-16,4)', 'domain'],
  ['root(8)', 'incomplete'],
  ['logb(8,2)', 3],
  ['logb(8,1)', 'overflow'],
  ['logb(1,1)', 'domain'],
  ['ln()', 'incomplete'],
]);

table('rounding and parts', [
  ['abs(-3)', 3],
  ['floor(-2.5)', -3],
  ['ceil(-2.5)', -2],
  ['round(2.5)', 3],
  ['round(-2.5)', -2],
  ['sign(-7)', -1],
  ['sign(0)', 0],
  ['trunc(-2.7)', -2],
  ['frac(-2.5)', -0.5],
  ['frac(2.75)', 0.75],
]);

table('gamma and factorial', [
  ['gamma(5)', 24],
  ['gamma(0.5)', 1.77245385090552],
  ['gamma(-0.5)', -3.54490770181103],
  ['gamma(0)', 'overflow'],
  ['gamma(143)', 2.69536413788792e245],
  ['gamma(171.5)', 9.48336756682384e307],
  ['gamma(172)', 'overflow'],
  ['gamma(1000)', 'overflow'],
  ['0!', 1],
  ['1!', 1],
  ['0.5!', 0.886226925452759],
  ['-1!', -1],
  ['(-1)!', 'domain'],
  ['170!', 7.25741561530799e306],
  ['171!', 'overflow'],
  ['1E300!', 'overflow'],
  ['fact(3)', 6],
]);

table('combinatorics and integers', [
  ['nCr(5,2)', 10],
  ['nCr(52,5)', 2598960],
  ['nCr(5,6)', 'domain'],
  ['nCr(5.5,2)', 'domain'],
  ['nCr(-5,2)', 'domain'],
  ['nCr(1E300,5E299)', 'overflow'],
  ['nCr(1030,515)', 'overflow'],
  ['nPr(5,2)', 20],
  ['nPr(5,5)', 120],
  ['nPr(1E15,1E14)', 'overflow'],
  ['gcd(12,18)', 6],
  ['gcd(2.5,5)', 1],
  ['gcd(-12,18)', 6],
  ['gcd(0,0)', 0],
  ['gcd(1E308,3)', 1],
  ['gcd(1E308*10,3)', 'domain'],
  ['lcm(4,6)', 12],
  ['lcm(2.5,5)', 12.5],
  ['lcm(0,0)', 'domain'],
  ['min(3,1,2)', 1],
  ['max(3,1,2)', 3],
  ['min()', 'overflow'],
  ['max()', 'overflow'],
  ['hypot(3,4)', 5],
  ['hypot(3,4,12)', 13],
  ['hypot(1E200,1E200)', 1.4142135623731e200],
  ['hypot()', 0],
  ['mod(-7,3)', 2],
  ['mod(5,0)', 'domain'],
]);

table('constants', [
  ['pi', 3.14159265358979],
  ['π', 3.14159265358979],
  ['e', 2.71828182845905],
  ['phi', 1.61803398874989],
  ['φ', 1.61803398874989],
  ['tau', 6.28318530717959],
  ['τ', 6.28318530717959],
]);

test('rand gives a uniform double in [0, 1) and ignores its arguments', () => {
  for (let i = 0; i < 200; i++) {
    const v = calc('rand(5)');
    assert.ok(v >= 0 && v < 1);
  }
  assert.equal(outcome('rand(1/0)'), 'divzero');
});

test('FUNCTIONS carries every name with its arity and angle mark', () => {
  const arity = Object.fromEntries(Object.entries(FUNCTIONS).map(([n, f]) => [n, f.arity]));
  assert.deepEqual(
    Object.keys(FUNCTIONS).sort(),
    [
      'abs',
      'acos',
      'acosh',
      'asin',
      'asinh',
      'atan',
      'atanh',
      'cbrt',
      'ceil',
      'cos',
      'cosh',
      'cot',
      'csc',
      'exp',
      'fact',
      'floor',
      'frac',
      'gamma',
      'gcd',
      'hypot',
      'lcm',
      'ln',
      'log',
      'log2',
      'logb',
      'max',
      'min',
      'mod',
      'nCr',
      'nPr',
      'rand',
      'root',
      'round',
      'sec',
      'sign',
      'sin',
      'sinh',
      'sqrt',
      'tan',
      'tanh',
      'trunc',
    ].sort(),
  );
  for (const name of ['root', 'logb', 'nCr', 'nPr', 'gcd', 'lcm', 'mod'])
    assert.equal(arity[name], 2);
  for (const name of ['rand', 'min', 'max', 'hypot']) assert.equal(arity[name], 0);
  const angled = Object.keys(FUNCTIONS).filter((n) => FUNCTIONS[n].angle);
  assert.deepEqual(angled.sort(), [
    'acos',
    'asin',
    'atan',
    'cos',
    'cot',
    'csc',
    'sec',
    'sin',
    'tan',
  ]);
  assert.equal(FUNCTIONS.sqrt(9), 3);
  assert.equal(FUNCTIONS.sin(90, 'deg'), 1);
  assert.equal(FUNCTIONS.max(1, 7, 3), 7);
  assert.equal(FUNCTIONS.toString, undefined);
  assert.throws(
    () => FUNCTIONS.ln(0),
    (err) => err instanceof CalcError && err.code === 'domain',
  );
  assert.ok(
    Object.isFrozen(FUNCTIONS) && Object.isFrozen(CONSTANTS) && Object.isFrozen(FUNCTIONS.sin),
  );
});

test('CONSTANTS holds the seven names', () => {
  assert.deepEqual(
    { ...CONSTANTS },
    {
      π: Math.PI,
      pi: Math.PI,
      e: Math.E,
      φ: (1 + Math.sqrt(5)) / 2,
      phi: (1 + Math.sqrt(5)) / 2,
      τ: 2 * Math.PI,
      tau: 2 * Math.PI,
    },
  );
});

test('gamma follows the Lanczos approximation bit for bit', () => {
  // the documented formula, term by term, as the reference
  const c = [
    0.99999999999980993, 676.5203681218851, -1259.1392167224028, 771.32342877765313,
    -176.61502916214059, 12.507343278686905, -0.13857109526572012, 9.9843695780195716e-6,
    1.5056327351493116e-7,
  ];
  const lanczos = (z) => {
    if (z < 0.5) return Math.PI / (Math.sin(Math.PI * z) * lanczos(1 - z));
    const zm = z - 1;
    let x = c[0];
    for (let i = 1; i < 9; i++) x += c[i] / (zm + i);
    const t = zm + 7.5;
    return Math.sqrt(2 * Math.PI) * Math.pow(t, zm + 0.5) * Math.exp(-t) * x;
  };
  for (const z of [0.5, 1, 1.5, 2, 3.7, 10, 33.3, 100.25, 140, -0.5, -3.3, 0.1, 1e-10]) {
    assert.equal(gamma(z), lanczos(z), `Γ(${z})`);
  }
  assert.equal(gamma(0), Infinity);
  assert.ok(Math.abs(gamma(-2)) > 1e14);
  assert.ok(Number.isNaN(gamma(NaN)));
  assert.equal(gamma(Infinity), Infinity);
});
