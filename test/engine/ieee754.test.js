// IEEE 754 patterns: decoding binary64/32/16 and encoding doubles into them,
// rounded to nearest with ties to even.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { FLOAT_FORMATS, decodeFloat, encodeFloat } from '../../engine/index.js';

// value, bits, pattern (hex), kind, unbiased exponent, mantissa (hex)
const ENCODINGS = [
  [1, 64, '3FF0000000000000', 'normal', 0, '0000000000000'],
  [1, 32, '3F800000', 'normal', 0, '000000'],
  [1, 16, '3C00', 'normal', 0, '000'],
  [-2.5, 64, 'C004000000000000', 'normal', 1, '4000000000000'],
  [-2.5, 32, 'C0200000', 'normal', 1, '200000'],
  [-2.5, 16, 'C100', 'normal', 1, '100'],
  [0.1, 64, '3FB999999999999A', 'normal', -4, '999999999999A'],
  [0.1, 32, '3DCCCCCD', 'normal', -4, '4CCCCD'],
  [0.1, 16, '2E66', 'normal', -4, '266'],
  [65504, 64, '40EFFC0000000000', 'normal', 15, 'FFC0000000000'],
  [65504, 32, '477FE000', 'normal', 15, '7FE000'],
  [65504, 16, '7BFF', 'normal', 15, '3FF'],
  [5e-324, 64, '0000000000000001', 'subnormal', -1022, '0000000000001'],
  [2 ** -149, 32, '00000001', 'subnormal', -126, '000001'],
  [2 ** -24, 16, '0001', 'subnormal', -14, '001'],
  [-0, 64, '8000000000000000', 'zero', null, '0000000000000'],
  [-0, 32, '80000000', 'zero', null, '000000'],
  [-0, 16, '8000', 'zero', null, '000'],
  [0, 16, '0000', 'zero', null, '000'],
  [Infinity, 64, '7FF0000000000000', 'infinity', null, '0000000000000'],
  [-Infinity, 64, 'FFF0000000000000', 'infinity', null, '0000000000000'],
  [Infinity, 32, '7F800000', 'infinity', null, '000000'],
  [-Infinity, 32, 'FF800000', 'infinity', null, '000000'],
  [Infinity, 16, '7C00', 'infinity', null, '000'],
  [-Infinity, 16, 'FC00', 'infinity', null, '000'],
  [NaN, 64, '7FF8000000000000', 'nan', null, '8000000000000'],
  [NaN, 32, '7FC00000', 'nan', null, '400000'],
  [NaN, 16, '7E00', 'nan', null, '200'],
];

// What a value becomes once stored: the format's nearest value.
const STORED = new Map([
  ['0.1,32', 0.10000000149011612],
  ['0.1,16', 0.0999755859375],
]);

describe('encodings', () => {
  for (const [value, bits, hex, kind, exponent, mantissa] of ENCODINGS) {
    test(`${Object.is(value, -0) ? '-0' : value} as binary${bits}`, () => {
      const pattern = BigInt('0x' + hex);
      assert.equal(encodeFloat(value, bits), pattern);
      const decoded = decodeFloat(pattern, bits);
      assert.equal(decoded.kind, kind);
      assert.equal(decoded.exponent, exponent);
      assert.equal(decoded.mantissa, mantissa);
      assert.equal(decoded.negative, hex[0] >= '8');
      assert.ok(Object.is(decoded.value, STORED.get(`${value},${bits}`) ?? value));
    });
  }
});

test('any NaN pattern decodes as NaN, and only the pattern of the low bits counts', () => {
  assert.equal(decodeFloat(0x7c01n, 16).kind, 'nan');
  assert.equal(decodeFloat(0xffffn, 16).kind, 'nan');
  assert.ok(decodeFloat(0xffffn, 16).negative);
  assert.ok(Number.isNaN(decodeFloat(0x7fc00001n, 32).value));
  assert.equal(decodeFloat(-1n, 16).mantissa, '3FF');
  assert.equal(decodeFloat(0x12345_3c00n, 16).value, 1);
  assert.equal(decodeFloat(-16384n, 16).value, -2); // 0xC000 as a signed word
});

// value, binary32 pattern, binary16 pattern
const ROUNDING = [
  // halfway between 1 and the next value: stays at the even 1
  [1 + 2 ** -24, '3F800000', null],
  [1 + 2 ** -11, null, '3C00'],
  // halfway between the odd 1 + ulp and 1 + 2 ulp: goes up to the even one
  [1 + 3 * 2 ** -24, '3F800002', null],
  [1 + 3 * 2 ** -11, null, '3C02'],
  // just above halfway: up
  [1 + 2 ** -24 + 2 ** -52, '3F800001', null],
  [1 + 2 ** -11 + 2 ** -52, null, '3C01'],
  // largest finite: the tie above it reaches infinity, just below it stays
  [65520, '477FF000', '7C00'],
  [65519.99999999999, null, '7BFF'],
  [3.4028235677973366e38, '7F800000', '7C00'],
  [3.4028234663852886e38, '7F7FFFFF', '7C00'],
  // subnormals: half the smallest is a tie to the even zero, above it the smallest
  [2 ** -150, '00000000', '0000'],
  [2 ** -150 + 2 ** -200, '00000001', '0000'],
  [2 ** -25, '33000000', '0000'],
  [2 ** -25 + 2 ** -60, '33000000', '0001'],
  [3 * 2 ** -25, '33C00000', '0002'],
  [-(2 ** -26), 'B2800000', '8000'],
  // the largest subnormal rounding up into the smallest normal
  [2 ** -14 - 2 ** -26, '387FF000', '0400'],
  [2 ** -126 - 2 ** -151, '00800000', '0000'],
];

describe('rounding to nearest, ties to even', () => {
  for (const [value, single, half] of ROUNDING) {
    test(String(value), () => {
      if (single) assert.equal(encodeFloat(value, 32), BigInt('0x' + single), 'binary32');
      if (half) assert.equal(encodeFloat(value, 16), BigInt('0x' + half), 'binary16');
    });
  }
});

// Random doubles near the formats' ranges, the same every run.
function* sampleDoubles(count, seed) {
  let state = BigInt(seed);
  const view = new DataView(new ArrayBuffer(8));
  for (let i = 0; i < count; i++) {
    state = BigInt.asUintN(64, state * 6364136223846793005n + 1442695040888963407n);
    // Exponents of 2^-160 … 2^140, any sign and significand.
    const exponent = 1023n - 160n + ((state >> 20n) % 301n);
    view.setBigUint64(0, (state & (1n << 63n)) | (exponent << 52n) | (state >> 12n));
    yield view.getFloat64(0);
  }
}

test('binary32 agrees with the platform float conversion', () => {
  const view = new DataView(new ArrayBuffer(4));
  for (const x of sampleDoubles(20000, 17)) {
    view.setFloat32(0, x);
    assert.equal(encodeFloat(x, 32), BigInt(view.getUint32(0)), String(x));
  }
});

// A finite double as an exact integer multiple of 2^-1074.
function exact(x) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, Math.abs(x));
  const word = view.getBigUint64(0);
  const field = word >> 52n;
  const fraction = word & ((1n << 52n) - 1n);
  return field === 0n ? fraction : (fraction | (1n << 52n)) << (field - 1n);
}

// The index of the first value not below the target (values ascending).
function firstNotBelow(values, target) {
  let lo = 0;
  let hi = values.length;
  while (lo < hi) {
    const mid = (lo + hi) >> 1;
    if (values[mid] < target) lo = mid + 1;
    else hi = mid;
  }
  return lo;
}

test('binary16 is the nearest of all its values, ties to the even pattern', () => {
  // Every finite positive binary16 value; the pattern order is the value order.
  const values = [];
  for (let p = 0; p < 0x7c00; p++) values.push(exact(decodeFloat(BigInt(p), 16).value));
  const overflow = exact(65520); // halfway from the largest value to 2^16
  for (const x of sampleDoubles(20000, 29)) {
    if (Math.abs(x) > 2 ** 17) continue;
    const target = exact(x);
    const above = firstNotBelow(values, target);
    let expected;
    if (target >= overflow) expected = 0x7c00;
    else if (above === values.length) expected = values.length - 1;
    else if (values[above] === target) expected = above;
    else {
      const up = values[above] - target;
      const down = target - values[above - 1];
      expected = down < up || (down === up && above % 2 === 1) ? above - 1 : above;
    }
    const sign = x < 0 ? 0x8000 : 0;
    assert.equal(encodeFloat(x, 16), BigInt(sign | expected), String(x));
  }
});

test('every pattern that is not NaN survives decoding and encoding again', () => {
  for (let p = 0n; p < 0x10000n; p++) {
    const decoded = decodeFloat(p, 16);
    if (decoded.kind !== 'nan') assert.equal(encodeFloat(decoded.value, 16), p);
  }
  for (const x of sampleDoubles(2000, 41)) {
    assert.ok(Object.is(decodeFloat(encodeFloat(x, 64), 64).value, x));
  }
});

test('formats exist for 64, 32 and 16 bits only', () => {
  assert.deepEqual(Object.keys(FLOAT_FORMATS), ['16', '32', '64']);
  assert.throws(() => decodeFloat(0n, 8), RangeError);
  assert.throws(() => encodeFloat(1, 8), RangeError);
});
