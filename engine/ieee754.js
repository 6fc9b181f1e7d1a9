// IEEE 754 binary interchange formats: a word's bit pattern read as a
// floating-point number, and a double rounded into a pattern. Every value of
// binary16 and binary32 is a double, so decoding is exact; encoding works on
// the double's exact significand, so the narrower formats round once, to
// nearest with ties to even.

/**
 * @typedef {{exponentBits: number, fractionBits: number}} FloatFormat
 */

/** Field widths by total bit count: binary64, binary32, binary16. */
export const FLOAT_FORMATS = Object.freeze({
  64: Object.freeze({ exponentBits: 11, fractionBits: 52 }),
  32: Object.freeze({ exponentBits: 8, fractionBits: 23 }),
  16: Object.freeze({ exponentBits: 5, fractionBits: 10 }),
});

/**
 * @typedef {object} DecodedFloat
 * @property {number} value the number the pattern stands for
 * @property {'normal'|'subnormal'|'zero'|'infinity'|'nan'} kind
 * @property {boolean} negative the sign bit is set
 * @property {number|null} exponent unbiased (the minimum exponent for a
 *   subnormal); null for zeros, infinities and NaNs
 * @property {string} mantissa the fraction field in hexadecimal, upper case,
 *   padded to the field's width
 */

/** @param {number} bits */
function formatOf(bits) {
  const format = FLOAT_FORMATS[bits];
  if (!format) throw new RangeError(`no floating-point format of ${bits} bits`);
  const { exponentBits, fractionBits } = format;
  return { exponentBits, fractionBits, bias: 2 ** (exponentBits - 1) - 1 };
}

/**
 * Reads the low `bits` bits of a pattern as an IEEE 754 number.
 * @param {bigint} pattern
 * @param {number} bits 64, 32 or 16
 * @returns {DecodedFloat}
 */
export function decodeFloat(pattern, bits) {
  const { exponentBits, fractionBits, bias } = formatOf(bits);
  const word = BigInt.asUintN(bits, pattern);
  const fraction = word & ((1n << BigInt(fractionBits)) - 1n);
  const field = Number((word >> BigInt(fractionBits)) & BigInt(2 ** exponentBits - 1));
  const negative = word >> BigInt(bits - 1) === 1n;
  const sign = negative ? -1 : 1;
  const mantissa = fraction
    .toString(16)
    .toUpperCase()
    .padStart(Math.ceil(fractionBits / 4), '0');
  const decoded = (kind, value, exponent) => ({ value, kind, negative, exponent, mantissa });
  if (field === 2 ** exponentBits - 1) {
    return fraction === 0n ? decoded('infinity', sign * Infinity, null) : decoded('nan', NaN, null);
  }
  if (field === 0 && fraction === 0n) return decoded('zero', sign * 0, null);
  // Both factors and their product are exact doubles.
  if (field === 0) {
    const exponent = 1 - bias;
    return decoded('subnormal', sign * Number(fraction) * 2 ** (exponent - fractionBits), exponent);
  }
  const exponent = field - bias;
  const significand = Number(fraction + (1n << BigInt(fractionBits)));
  return decoded('normal', sign * significand * 2 ** (exponent - fractionBits), exponent);
}

/**
 * The pattern of a double in a format, rounded to nearest with ties to even;
 * too large a magnitude becomes infinity, and every NaN the quiet NaN with
 * only the fraction's top bit set.
 * @param {number} x
 * @param {number} bits 64, 32 or 16
 * @returns {bigint} the pattern, 0 … 2^bits − 1
 */
export function encodeFloat(x, bits) {
  const { exponentBits, fractionBits, bias } = formatOf(bits);
  const f = BigInt(fractionBits);
  const infinity = BigInt(2 ** exponentBits - 1) << f;
  if (Number.isNaN(x)) return infinity | (1n << (f - 1n));
  const sign = x < 0 || Object.is(x, -0) ? 1n << BigInt(bits - 1) : 0n;
  const magnitude = Math.abs(x);
  if (magnitude === Infinity) return sign | infinity;
  if (magnitude === 0) return sign;
  const { significand, scale } = exactParts(magnitude);
  // The result's exponent: the value's own, or the minimum for a subnormal.
  let exponent = Math.max(significand.toString(2).length - 1 + scale, 1 - bias);
  let n = roundedShift(significand, exponent - fractionBits - scale);
  if (n === 1n << (f + 1n)) {
    // Rounding carried into the next power of two.
    n >>= 1n;
    exponent++;
  }
  if (exponent > bias) return sign | infinity;
  if (n < 1n << f) return sign | n;
  return sign | (BigInt(exponent + bias) << f) | (n - (1n << f));
}

/** A positive finite double as significand × 2^scale, the significand an integer below 2^53. */
function exactParts(magnitude) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, magnitude);
  const word = view.getBigUint64(0);
  const fraction = word & ((1n << 52n) - 1n);
  const field = Number(word >> 52n);
  if (field === 0) return { significand: fraction, scale: -1074 };
  return { significand: fraction | (1n << 52n), scale: field - 1075 };
}

/** n ÷ 2^shift rounded to nearest, ties to even; a negative shift multiplies. */
function roundedShift(n, shift) {
  if (shift <= 0) return n << BigInt(-shift);
  const s = BigInt(shift);
  const quotient = n >> s;
  const rest = n - (quotient << s);
  const half = 1n << (s - 1n);
  return rest > half || (rest === half && (quotient & 1n) === 1n) ? quotient + 1n : quotient;
}
