// Gamma, factorial and the integer functions (combinations, arrangements,
// greatest common divisor, least common multiple).
import { fail } from './errors.js';

// Lanczos approximation, g = 7, nine coefficients.
const LANCZOS_G = 7;
const LANCZOS = [
  0.99999999999980993, 676.5203681218851, -1259.1392167224028, 771.32342877765313,
  -176.61502916214059, 12.507343278686905, -0.13857109526572012, 9.9843695780195716e-6,
  1.5056327351493116e-7,
];
const SQRT_TWO_PI = Math.sqrt(2 * Math.PI);
const LARGEST_FACTORIAL = 170;

/** Γ(z); the poles are not tested (Γ(0) is +∞, negative integers give huge finite values). */
export function gamma(z) {
  if (z < 0.5) return Math.PI / (Math.sin(Math.PI * z) * gamma(1 - z));
  const zm = z - 1;
  let x = LANCZOS[0];
  for (let i = 1; i < LANCZOS.length; i++) x += LANCZOS[i] / (zm + i);
  const t = zm + LANCZOS_G + 0.5;
  const power = Math.pow(t, zm + 0.5);
  if (power === Infinity) return largeGamma(t, zm + 0.5, x);
  return SQRT_TWO_PI * power * Math.exp(-t) * x;
}

// Above z ≈ 141 the power alone overflows although Γ(z) still fits up to
// z ≈ 171.6; splitting the power keeps the products in range. Further out
// the split form meets ∞ · 0, where the true value is far beyond any double.
function largeGamma(t, exponent, x) {
  const half = Math.pow(t, exponent / 2);
  const v = SQRT_TWO_PI * (half * Math.exp(-t) * half) * x;
  return Number.isNaN(v) ? Infinity : v;
}

/** n!, exact products up to 170!, Γ(n + 1) for fractions. */
export function fact(n) {
  if (n < 0) fail('domain');
  if (!Number.isInteger(n)) return gamma(n + 1);
  if (n > LARGEST_FACTORIAL) return Infinity;
  let v = 1;
  for (let i = 2; i <= n; i++) v *= i;
  return v;
}

function checkCounts(n, r) {
  if (!Number.isInteger(n) || !Number.isInteger(r) || n < 0 || r < 0 || r > n) fail('domain');
}

/** Combinations; every step at least doubles v, so the loop ends by overflow within ~1100 steps. */
export function nCr(n, r) {
  checkCounts(n, r);
  const k = Math.min(r, n - r);
  let v = 1;
  for (let i = 1; i <= k && v !== Infinity; i++) v = (v * (n - k + i)) / i;
  return Math.round(v);
}

/** Arrangements; the loop stops once the product has overflowed. */
export function nPr(n, r) {
  checkCounts(n, r);
  let v = 1;
  for (let i = 0; i < r && v !== Infinity; i++) v *= n - i;
  return v;
}

export function gcd(a, b) {
  let x = Math.abs(Math.round(a));
  let y = Math.abs(Math.round(b));
  if (!Number.isFinite(x) || !Number.isFinite(y)) return NaN;
  while (y !== 0) [x, y] = [y, x % y];
  return x;
}

export function lcm(a, b) {
  return Math.abs(a * b) / gcd(a, b);
}
