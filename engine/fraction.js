// A small fraction equal to a value, for the calculator's fraction hint: the
// first convergent of the value's continued fraction that lies close enough.

const MAX_TERMS = 40;
const TOLERANCE = 1e-12;
const DEFAULT_MAX_DEN = 10000;

/**
 * @param {number} v
 * @param {number} [maxDen] the largest denominator allowed (default 10000)
 * @returns {{ n: number, d: number } | null} null when there is none
 */
export function toFraction(v, maxDen) {
  const limit = maxDen ?? DEFAULT_MAX_DEN;
  if (!Number.isFinite(v) || Number.isInteger(v)) return null;
  let [h1, h2, k1, k2] = [1, 0, 0, 1];
  let x = v;
  for (let term = 0; term < MAX_TERMS; term++) {
    const a = Math.floor(x);
    const h = a * h1 + h2;
    const k = a * k1 + k2;
    if (k > limit) return null;
    [h2, h1, k2, k1] = [h1, h, k1, k];
    if (Math.abs(v - h / k) < TOLERANCE * Math.max(1, Math.abs(v))) return { n: h, d: k };
    x = 1 / (x - a);
    if (!Number.isFinite(x)) return null;
  }
  return null;
}
