// The functions whose value the exactness check knows as a rational number:
// each takes the arithmetic, the arguments' rationals and the angle unit and
// returns the exact value, or null when it has none (an irrational root, an
// angle without a rational sine, a logarithm of no exact power).
import { ONE, ZERO, compare, exactRoot, floor, isInteger, sign } from './rational.js';

const HALF = { n: 1n, d: 2n };
// Beyond these the double evaluator overflows, so no exact value is needed.
const LARGEST_FACTORIAL = 170n;
const MAX_COUNT_STEPS = 2000n;

/** The exact k-th root of x (k a whole 2 … 64; odd roots of negatives), or null. */
export function rootOf(R, x, k) {
  if (!isInteger(k) || k.n < 2n || k.n > 64n) return null;
  const degree = Number(k.n);
  if (x.n < 0n) {
    if (degree % 2 === 0) return null;
    const r = rootOf(R, R.neg(x), k);
    return r && R.neg(r);
  }
  const n = exactRoot(x.n, degree);
  const d = exactRoot(x.d, degree);
  return n === null || d === null ? null : R.make(n, d);
}

const ceil = (x) => -floor({ n: -x.n, d: x.d });
const trunc = (x) => (x.n < 0n ? ceil(x) : floor(x));

function factorial(R, x) {
  if (!isInteger(x) || x.n < 0n || x.n > LARGEST_FACTORIAL) return null;
  let v = 1n;
  for (let i = 2n; i <= x.n; i++) v *= i;
  return R.int(v);
}

function counts(n, r) {
  return isInteger(n) && isInteger(r) && n.n >= 0n && r.n >= 0n && r.n <= n.n;
}

function combinations(R, n, r) {
  if (!counts(n, r)) return null;
  const k = r.n < n.n - r.n ? r.n : n.n - r.n;
  if (k > MAX_COUNT_STEPS) return null;
  let v = 1n;
  for (let i = 1n; i <= k; i++) v = (v * (n.n - k + i)) / i;
  return R.int(v);
}

function arrangements(R, n, r) {
  if (!counts(n, r) || r.n > MAX_COUNT_STEPS) return null;
  let v = 1n;
  for (let i = 0n; i < r.n; i++) v *= n.n - i;
  return R.int(v);
}

function bigGcd(a, b) {
  a = a < 0n ? -a : a;
  b = b < 0n ? -b : b;
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}

// The exponent k when x is base^k for a whole k, else null.
function logarithm(R, x, base) {
  if (x.n <= 0n) return null;
  const big = x.n >= x.d ? x : R.make(x.d, x.n);
  let k = 0n;
  let rest = big.n;
  if (big.d !== 1n) return null;
  while (rest % base === 0n) {
    rest /= base;
    k++;
  }
  if (rest !== 1n) return null;
  return R.int(x.n >= x.d ? k : -k);
}

// Angles with rational sines, in degrees within a turn, and the sine there.
const SINES = new Map([
  [0, ZERO],
  [30, HALF],
  [90, ONE],
  [150, HALF],
  [180, ZERO],
  [210, { n: -1n, d: 2n }],
  [270, { n: -1n, d: 1n }],
  [330, { n: -1n, d: 2n }],
]);
const TANGENTS = new Map([
  [0, ZERO],
  [45, ONE],
  [135, { n: -1n, d: 1n }],
  [180, ZERO],
  [225, ONE],
  [315, { n: -1n, d: 1n }],
]);
const DEGREES_PER = { deg: { n: 1n, d: 1n }, grad: { n: 9n, d: 10n } };

// The angle in whole degrees within a turn, or null when it is not whole (or in radians, not 0).
function wholeDegrees(R, x, angle) {
  if (angle !== 'deg' && angle !== 'grad') return x.n === 0n ? 0 : null;
  const degrees = R.mul(x, DEGREES_PER[angle]);
  if (!isInteger(degrees)) return null;
  return Number(((degrees.n % 360n) + 360n) % 360n);
}

function sine(R, x, angle) {
  const at = wholeDegrees(R, x, angle);
  return at === null ? null : (SINES.get(at) ?? null);
}

function cosine(R, x, angle) {
  const at = wholeDegrees(R, x, angle);
  return at === null ? null : (SINES.get((at + 90) % 360) ?? null);
}

function tangent(R, x, angle) {
  const at = wholeDegrees(R, x, angle);
  return at === null ? null : (TANGENTS.get(at) ?? null);
}

const reciprocal = (R, v) => (v === null || v.n === 0n ? null : R.div(ONE, v));

// Inverse functions: the argument's rational value → degrees.
const ARCSINES = [
  [ZERO, 0n],
  [HALF, 30n],
  [ONE, 90n],
];
const ARCCOSINES = [
  [ONE, 0n],
  [HALF, 60n],
  [ZERO, 90n],
];
const ARCTANGENTS = [
  [ZERO, 0n],
  [ONE, 45n],
];

function inAngle(R, degrees, angle) {
  if (angle === 'deg') return degrees;
  if (angle === 'grad') return R.div(degrees, DEGREES_PER.grad);
  return degrees.n === 0n ? ZERO : null;
}

// An inverse function of an odd table: the sign of x carries over.
function inverseOdd(table) {
  return (R, [x], angle) => {
    const s = sign(x);
    const magnitude = s < 0 ? R.neg(x) : x;
    const hit = table.find(([v]) => compare(v, magnitude) === 0);
    if (!hit) return null;
    return inAngle(R, R.int(s < 0 ? -hit[1] : hit[1]), angle);
  };
}

// arccos(−x) is 180° − arccos(x).
function arccosine(R, [x], angle) {
  const magnitude = sign(x) < 0 ? R.neg(x) : x;
  const hit = ARCCOSINES.find(([v]) => compare(v, magnitude) === 0);
  if (!hit) return null;
  return inAngle(R, R.int(sign(x) < 0 ? 180n - hit[1] : hit[1]), angle);
}

/** Name → (arithmetic, argument rationals, angle unit) → rational or null. */
export const EXACT_FUNCTIONS = Object.freeze(
  Object.assign(Object.create(null), {
    sqrt: (R, [x]) => (x.n < 0n ? null : rootOf(R, x, R.int(2n))),
    cbrt: (R, [x]) => rootOf(R, x, R.int(3n)),
    root: (R, [x, k]) => rootOf(R, x, k),
    abs: (R, [x]) => (x.n < 0n ? R.neg(x) : x),
    floor: (R, [x]) => R.int(floor(x)),
    ceil: (R, [x]) => R.int(ceil(x)),
    // halves go up, as the double evaluator rounds them
    round: (R, [x]) => R.int(floor(R.add(x, HALF))),
    trunc: (R, [x]) => R.int(trunc(x)),
    frac: (R, [x]) => R.sub(x, R.int(trunc(x))),
    sign: (R, [x]) => R.int(BigInt(sign(x))),
    fact: (R, [x]) => factorial(R, x),
    nCr: (R, [n, r]) => combinations(R, n, r),
    nPr: (R, [n, r]) => arrangements(R, n, r),
    gcd: (R, [a, b]) => (isInteger(a) && isInteger(b) ? R.int(bigGcd(a.n, b.n)) : null),
    lcm: (R, [a, b]) => {
      if (!isInteger(a) || !isInteger(b) || (a.n === 0n && b.n === 0n)) return null;
      const product = a.n * b.n;
      return R.int((product < 0n ? -product : product) / bigGcd(a.n, b.n));
    },
    min: (R, values) =>
      values.length === 0 ? null : values.reduce((m, v) => (compare(v, m) < 0 ? v : m)),
    max: (R, values) =>
      values.length === 0 ? null : values.reduce((m, v) => (compare(v, m) > 0 ? v : m)),
    mod: (R, [a, b]) => (b.n === 0n ? null : R.sub(a, R.mul(b, R.int(floor(R.div(a, b)))))),
    log: (R, [x]) => logarithm(R, x, 10n),
    log2: (R, [x]) => logarithm(R, x, 2n),
    ln: (R, [x]) => (x.n === 1n && x.d === 1n ? ZERO : null),
    exp: (R, [x]) => (x.n === 0n ? ONE : null),
    sin: (R, [x], angle) => sine(R, x, angle),
    cos: (R, [x], angle) => cosine(R, x, angle),
    tan: (R, [x], angle) => tangent(R, x, angle),
    csc: (R, [x], angle) => reciprocal(R, sine(R, x, angle)),
    sec: (R, [x], angle) => reciprocal(R, cosine(R, x, angle)),
    cot: (R, [x], angle) => reciprocal(R, tangent(R, x, angle)),
    asin: inverseOdd(ARCSINES),
    acos: arccosine,
    atan: inverseOdd(ARCTANGENTS),
  }),
);
