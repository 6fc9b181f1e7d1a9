// Decimal rounding on the exact value of a double, ties to the larger
// magnitude: the clean-up of calc and the digits of format, checked against
// an exact expansion computed here with BigInt.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { clean } from '../../engine/clean.js';
import { format } from '../../engine/index.js';

/** The exact value of a finite double as numerator / 2^shift (both BigInt). */
function exactValue(v) {
  const view = new DataView(new ArrayBuffer(8));
  view.setFloat64(0, v);
  const bits = view.getBigUint64(0);
  const biased = Number((bits >> 52n) & 0x7ffn);
  let mantissa = bits & ((1n << 52n) - 1n);
  if (biased !== 0) mantissa |= 1n << 52n;
  const exponent = (biased === 0 ? 1 : biased) - 1075;
  const sign = bits >> 63n ? -1n : 1n;
  if (exponent >= 0) return { num: sign * (mantissa << BigInt(exponent)), shift: 0n };
  return { num: sign * mantissa, shift: BigInt(-exponent) };
}

/** round(|v| × 10^scale) with a tie going up, exactly. */
function scaledRound(v, scale) {
  const { num, shift } = exactValue(Math.abs(v));
  let n = num;
  let d = 1n << shift;
  if (scale >= 0) n *= 10n ** BigInt(scale);
  else d *= 10n ** BigInt(-scale);
  const q = n / d;
  return 2n * (n - q * d) >= d ? q + 1n : q;
}

/** |v| rounded to p significant digits: the digits and the power of ten of the first. */
function significant(v, p) {
  let e = Math.floor(Math.log10(Math.abs(v)));
  for (;;) {
    const n = scaledRound(v, p - 1 - e);
    if (n >= 10n ** BigInt(p)) e++;
    else if (n < 10n ** BigInt(p - 1)) e--;
    else return { digits: String(n), e };
  }
}

const referenceClean = (v) => {
  if (v === 0) return 0;
  const { digits, e } = significant(v, 15);
  return Number(`${v < 0 ? '-' : ''}${digits}e${e - 14}`);
};

function randomDoubles(count) {
  let seed = 0x2545f491n;
  const next = () => {
    seed = (seed * 6364136223846793005n + 1442695040888963407n) & 0xffffffffffffffffn;
    return seed;
  };
  const view = new DataView(new ArrayBuffer(8));
  const out = [];
  while (out.length < count) {
    view.setBigUint64(0, next());
    const v = view.getFloat64(0);
    if (Number.isFinite(v)) out.push(v);
  }
  return out;
}

// Doubles whose exact expansion has 16 significant digits ending in 5.
const TIES = [
  1000000000000005,
  9007199254740985,
  1234567890123455,
  123456789012345.5,
  1234567890123.125,
  9999999999999.875,
  2 ** -22,
  3 * 2 ** -22,
  2 ** -22 * 1e10,
  0.5 + 2 ** -20,
].flatMap((v) => [v, -v]);

describe('clean', () => {
  test('rounds ties to the larger magnitude', () => {
    for (const v of TIES) {
      assert.equal(clean(v), referenceClean(v), `clean(${v})`);
    }
    assert.equal(clean(1000000000000005), 1000000000000010);
    assert.equal(clean(-123456789012345.5), -123456789012346);
  });

  test('matches the exact rounding on random doubles of every magnitude', () => {
    for (const v of randomDoubles(4000)) assert.equal(clean(v), referenceClean(v), `clean(${v})`);
  });

  test('matches the exact rounding on everyday results', () => {
    for (let i = 1; i < 3000; i++) {
      for (const v of [1 / i, Math.sqrt(i), i / 7, Math.sin(i), i * 0.1, 1e-5 * i + 0.3]) {
        assert.equal(clean(v), referenceClean(v), `clean(${v})`);
      }
    }
  });

  test('keeps zero positive and short values unchanged', () => {
    assert.ok(Object.is(clean(-0), 0));
    for (const v of [0.5, 0.1, 123.456, 1e-300, 5e-324, 1e21, -42]) assert.equal(clean(v), v);
  });
});

describe('the engine rounding primitives are exact', () => {
  test('toPrecision, toExponential and toFixed on ties and random doubles', () => {
    for (const v of [...TIES, ...randomDoubles(1500)]) {
      for (const p of [1, 5, 12, 15]) {
        const { digits, e } = significant(v, p);
        const mantissa = digits.length > 1 ? `${digits[0]}.${digits.slice(1)}` : digits;
        assert.equal(
          Math.abs(v).toExponential(p - 1),
          `${mantissa}e${e < 0 ? '-' : '+'}${Math.abs(e)}`,
        );
      }
    }
    for (const v of [...TIES, 0.125, 0.375, 2.5, 1.005, 1e15 + 0.5].filter(
      (x) => Math.abs(x) < 1e16,
    )) {
      for (const f of [0, 1, 2, 3]) {
        const n = scaledRound(v, f);
        const text = String(n).padStart(f + 1, '0');
        const expected = f === 0 ? text : `${text.slice(0, -f)}.${text.slice(-f)}`;
        assert.equal(Math.abs(v).toFixed(f), expected, `${v} with ${f} places`);
      }
    }
  });

  test('format rounds the scientific mantissa and the plain digits exactly', () => {
    assert.equal(format(1.0000000000000005e20), '1e+20');
    assert.equal(format(1000000000000005), '1.000.000.000.000.010');
    assert.equal(format(1234567890123455e5), '1,23456789012346e+20');
    assert.equal(format(2 ** -22), '2,38418579101563e-7');
    assert.equal(format(0.125, { fixed: 2 }), '0,13');
    assert.equal(format(-0.125, { fixed: 2 }), '-0,13');
    assert.equal(format(1.005, { fixed: 2 }), '1,00');
  });
});
