// The function library: name → function of doubles. Each function carries
// `arity`, the least argument count the evaluator's count test requires;
// the angle functions carry `angle` (they take the unit as a second
// argument and are not counted); the variadic ones carry `list`, the same
// function taking an array, so long argument lists need no spreading.
import * as trig from './angles.js';
import { fail } from './errors.js';
import { fact, gamma, gcd, lcm, nCr, nPr } from './special.js';

// A base-10 logarithm this close to an integer is that integer: log 1000 is 3.
const LOG_SNAP = 1e-13;

function positive(x) {
  if (x <= 0) fail('domain');
  return x;
}

function log10(x) {
  const v = Math.log10(positive(x));
  const n = Math.round(v);
  return Math.abs(v - n) <= LOG_SNAP ? n : v;
}

function root(x, n) {
  if (x < 0 && n > 0 && Number.isInteger(n) && n % 2 === 1) return -Math.pow(-x, 1 / n);
  return Math.pow(x, 1 / n);
}

function modulo(a, b) {
  if (b === 0) return NaN;
  return ((a % b) + b) % b;
}

function minimum(values) {
  let m = Infinity;
  for (const v of values) m = Math.min(m, v);
  return m;
}

function maximum(values) {
  let m = -Infinity;
  for (const v of values) m = Math.max(m, v);
  return m;
}

// Scaled by the largest magnitude so that large arguments do not overflow.
function hypotenuse(values) {
  const scale = maximum(values.map(Math.abs));
  if (scale === 0 || scale === -Infinity) return 0;
  if (!Number.isFinite(scale)) return scale;
  let sum = 0;
  for (const v of values) sum += (v / scale) * (v / scale);
  return scale * Math.sqrt(sum);
}

const entry = (fn, properties) => Object.freeze(Object.assign(fn, properties));
const one = (fn) => entry(fn, { arity: 1 });
const two = (fn) => entry(fn, { arity: 2 });
const angled = (fn) => entry(fn, { arity: 1, angle: true });
const variadic = (list) => entry((...values) => list(values), { arity: 0, list });

/**
 * Function name → function; see the module comment for the properties.
 * @type {Readonly<Record<string, ((...args: any[]) => number) & { arity: number, angle?: true, list?: (values: number[]) => number }>>}
 */
export const FUNCTIONS = Object.freeze(
  Object.assign(Object.create(null), {
    sin: angled((x, angle) => trig.sin(x, angle)),
    cos: angled((x, angle) => trig.cos(x, angle)),
    tan: angled((x, angle) => trig.tan(x, angle)),
    asin: angled((x, angle) => trig.asin(x, angle)),
    acos: angled((x, angle) => trig.acos(x, angle)),
    atan: angled((x, angle) => trig.atan(x, angle)),
    sec: angled((x, angle) => trig.sec(x, angle)),
    csc: angled((x, angle) => trig.csc(x, angle)),
    cot: angled((x, angle) => trig.cot(x, angle)),
    sinh: one((x) => Math.sinh(x)),
    cosh: one((x) => Math.cosh(x)),
    tanh: one((x) => Math.tanh(x)),
    asinh: one((x) => Math.asinh(x)),
    acosh: one((x) => Math.acosh(x)),
    atanh: one((x) => Math.atanh(x)),
    ln: one((x) => Math.log(positive(x))),
    log: one(log10),
    log2: one((x) => Math.log2(positive(x))),
    sqrt: one((x) => {
      if (x < 0) fail('domain');
      return Math.sqrt(x);
    }),
    cbrt: one((x) => Math.cbrt(x)),
    abs: one((x) => Math.abs(x)),
    exp: one((x) => Math.exp(x)),
    floor: one((x) => Math.floor(x)),
    ceil: one((x) => Math.ceil(x)),
    round: one((x) => Math.round(x)),
    sign: one((x) => Math.sign(x)),
    trunc: one((x) => Math.trunc(x)),
    frac: one((x) => x - Math.trunc(x)),
    gamma: one((x) => gamma(x)),
    fact: one((x) => fact(x)),
    root: two(root),
    logb: two((x, b) => Math.log(x) / Math.log(b)),
    nCr: two((a, b) => nCr(a, b)),
    nPr: two((a, b) => nPr(a, b)),
    gcd: two((a, b) => gcd(a, b)),
    lcm: two((a, b) => lcm(a, b)),
    min: variadic(minimum),
    max: variadic(maximum),
    hypot: variadic(hypotenuse),
    mod: two(modulo),
    rand: entry(() => Math.random(), { arity: 0 }),
  }),
);
