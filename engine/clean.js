// The clean-up of a result: 15 significant digits, rounded on the exact
// value of the double with a tie going to the larger magnitude, read back as
// the nearest double.
//
// Fast path: scale by an exact power of ten so the 15 digits become the
// integer part. The scaled double is within 1/16 of the exact scaled value,
// so unless its fraction lies near one half the nearest integer is certain,
// and one more exact-operand operation gives the correctly rounded result.
// Everything else goes to Number#toPrecision, whose definition is exactly
// this rounding (the tests check both paths against an exact expansion).

const CLEAN_DIGITS = 15;

const LOWEST = 1e14;
const HIGHEST = 1e15;
// Powers of ten that are exact doubles.
const POW10 = Array.from({ length: 23 }, (_, i) => Number(`1e${i}`));
// Scaled doubles this close to a half go the slow, exact way.
const NEAR_HALF = 0.07;

/** @param {number} v a finite double @returns {number} */
export function clean(v) {
  if (v === 0) return 0;
  const a = Math.abs(v);
  if (Number.isInteger(v) && a < HIGHEST) return v;
  const r = roundedFast(a);
  if (r === 0) return Number(v.toPrecision(CLEAN_DIGITS));
  return v < 0 ? -r : r;
}

// The 15-digit rounding of a (positive), or 0 when it is not certain here.
function roundedFast(a) {
  const scale = Math.floor(Math.log10(a)) - (CLEAN_DIGITS - 1);
  if (scale < -22 || scale > 22) return 0;
  const scaled = scale < 0 ? a * POW10[-scale] : a / POW10[scale];
  const n = Math.round(scaled);
  if (Math.abs(Math.abs(scaled - n) - 0.5) < NEAR_HALF || n < LOWEST || n >= HIGHEST) return 0;
  return scale < 0 ? n / POW10[-scale] : n * POW10[scale];
}
