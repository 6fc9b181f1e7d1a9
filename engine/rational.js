// Exact rational numbers for the exactness check: a BigInt numerator over a
// positive BigInt denominator, always in lowest terms. Every result is held
// to a size budget; a number that outgrows it ends the check (`OVER_BUDGET`
// is thrown), so no input can make the arithmetic crawl.

/** Thrown when a number or the time outgrows its budget. */
export const OVER_BUDGET = Object.freeze({ overBudget: true });

/** @typedef {{ n: bigint, d: bigint }} Rational */

export const ZERO = Object.freeze({ n: 0n, d: 1n });
export const ONE = Object.freeze({ n: 1n, d: 1n });

const abs = (x) => (x < 0n ? -x : x);

function gcd(a, b) {
  a = abs(a);
  b = abs(b);
  while (b !== 0n) [a, b] = [b, a % b];
  return a;
}

/** The bit length of a non-negative BigInt. */
function bitLength(x) {
  return x === 0n ? 0 : x.toString(2).length;
}

/**
 * Makes and holds rationals within `bits` bits for numerator and
 * denominator each.
 * @param {number} bits
 */
export function arithmetic(bits) {
  const limit = 1n << BigInt(bits);
  function make(n, d) {
    if (d === 0n) throw OVER_BUDGET;
    if (d < 0n) {
      n = -n;
      d = -d;
    }
    const g = gcd(n, d);
    if (g > 1n) {
      n /= g;
      d /= g;
    }
    if (abs(n) >= limit || d >= limit) throw OVER_BUDGET;
    return { n, d };
  }
  return {
    make,
    int: (n) => make(n, 1n),
    add: (a, b) => make(a.n * b.d + b.n * a.d, a.d * b.d),
    sub: (a, b) => make(a.n * b.d - b.n * a.d, a.d * b.d),
    mul: (a, b) => make(a.n * b.n, a.d * b.d),
    div: (a, b) => make(a.n * b.d, a.d * b.n),
    neg: (a) => ({ n: -a.n, d: a.d }),
    /** a to an integer power; the size is estimated before any work. */
    pow(a, k) {
      if (a.n === 0n) {
        if (k < 0n) throw OVER_BUDGET;
        return k === 0n ? ONE : ZERO;
      }
      if (abs(a.n) === 1n && a.d === 1n) return make(k % 2n === 0n ? 1n : a.n, 1n);
      const size = Math.max(bitLength(abs(a.n)), bitLength(a.d));
      // a lower bound of the power's size, so nothing within budget is refused
      if (Number(abs(k)) * (size - 1) > bits) throw OVER_BUDGET;
      const e = abs(k);
      const p = make(a.n ** e, a.d ** e);
      return k < 0n ? make(p.d, p.n) : p;
    },
  };
}

export const isInteger = (a) => a.d === 1n;
export const sign = (a) => (a.n > 0n ? 1 : a.n < 0n ? -1 : 0);
export const equal = (a, b) => a.n === b.n && a.d === b.d;
export const compare = (a, b) => {
  const x = a.n * b.d - b.n * a.d;
  return x > 0n ? 1 : x < 0n ? -1 : 0;
};

/** The largest integer not above a. */
export function floor(a) {
  const q = a.n / a.d;
  return a.n < 0n && q * a.d !== a.n ? q - 1n : q;
}

/** The integer k-th root of x ≥ 0 when x is a perfect k-th power, else null. */
export function exactRoot(x, k) {
  if (x < 2n) return x;
  let r = 1n << BigInt(Math.ceil(bitLength(x) / k));
  const kk = BigInt(k);
  for (;;) {
    const next = ((kk - 1n) * r + x / r ** (kk - 1n)) / kk;
    if (next >= r) break;
    r = next;
  }
  return r ** kk === x ? r : null;
}

// At most this many significant digits: a double's shortest text has 17.
const MAX_DIGITS = 40;
// Beyond this decimal exponent no double is left.
const MAX_EXPONENT = 400;
const DECIMAL = /^([+-]?)(\d*)\.?(\d*)(?:[eE]([+-]?\d+))?$/;

/**
 * The exact value of a decimal numeral ("0.25", ".5", "1.5E-7", "1e+21"),
 * or null when it is malformed or too long or large for any double.
 * @param {string} text
 * @returns {Rational | null}
 */
export function decimalValue(text) {
  const m = DECIMAL.exec(text);
  if (!m || m[2] + m[3] === '') return null;
  const digits = (m[2] + m[3]).replace(/^0+/, '');
  const trimmed = digits.replace(/0+$/, '');
  if (trimmed === '') return ZERO;
  if (trimmed.length > MAX_DIGITS) return null;
  const exponent = Number(m[4] ?? 0) - m[3].length + (digits.length - trimmed.length);
  if (Math.abs(exponent) > MAX_EXPONENT) return null;
  const n = BigInt(m[1] === '-' ? `-${trimmed}` : trimmed);
  if (exponent === 0) return { n, d: 1n };
  const scale = 10n ** BigInt(Math.abs(exponent));
  return exponent > 0 ? { n: n * scale, d: 1n } : DECIMALS.make(n, scale);
}

const DECIMALS = arithmetic(4 * MAX_EXPONENT);

/** The exact value of the shortest decimal text of a finite double. */
export const doubleDecimal = (v) => decimalValue(String(v));
