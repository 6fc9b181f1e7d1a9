// Number formatting and fractions.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { format, toFraction } from '../../engine/index.js';

describe('format with the defaults', () => {
  for (const [v, text] of [
    [1234567.891, '1.234.567,891'],
    [0.30000000000000004, '0,3'],
    [2 / 3, '0,666666666666667'],
    [-1234.5, '-1.234,5'],
    [0, '0'],
    [-0, '0'],
    [1e-6, '0,000001'],
    [1.234e-6, '0,000001234'],
    [9.99e-7, '9,99e-7'],
    [1e-7, '1e-7'],
    [-2.5e-8, '-2,5e-8'],
    [123456789012345.67, '123.456.789.012.346'],
    [9999999999999998, '10.000.000.000.000.000'],
    [1e16, '1e+16'],
    [1.2345678901234567e19, '1,23456789012346e+19'],
    [1000000000000005, '1.000.000.000.000.010'],
    [Infinity, 'Infinity'],
    [-Infinity, '-Infinity'],
    [NaN, 'NaN'],
    [123, '123'],
    [-999.5, '-999,5'],
    [5e-324, '4,94065645841247e-324'],
    [1.7976931348623157e308, '1,79769313486231e+308'], // cut: rounded up, it would read back as nothing
  ]) {
    test(`${v} → ${text}`, () => assert.equal(format(v), text));
  }
});

describe('format options', () => {
  for (const [v, opts, text] of [
    [1234567.891, { decimal: '.', group: ',' }, '1,234,567.891'],
    [1234567.891, { grouping: false }, '1234567,891'],
    [1234567.891, { sci: true }, '1,234567891e+6'],
    [100, { sci: true }, '1e+2'],
    [0, { sci: true }, '0e+0'],
    [-0.5, { sci: true }, '-5e-1'],
    [1 / 3, { digits: 12 }, '0,333333333333'],
    [123456789012345.67, { digits: 12 }, '123.456.789.012.000'],
    [2 / 3, { digits: 40 }, '0,666666666666667'],
    [2 / 3, { digits: 0 }, '0,7'],
    [2 / 3, { digits: 3, sci: true }, '6,67e-1'],
    [1234567.891, { fixed: 2 }, '1.234.567,89'],
    [0.3, { fixed: 2 }, '0,30'],
    [-0.004, { fixed: 2 }, '-0,00'],
    [9999999999999998, { fixed: 2 }, '9.999.999.999.999.998,00'],
    [1e21, { fixed: 2 }, '1e+21'],
    [2.5, { fixed: 0 }, '3'],
    [1, { fixed: 250 }, '1,' + '0'.repeat(100)],
    [1234.5, { decimal: '.', group: "'", fixed: 1 }, "1'234.5"],
    [3.7e-9, { fixed: 2 }, '0,00'], // cents, not an exponent
    [1234.5, { group: ' ', grouping: true }, '1 234,5'],
    [1234.5, null, '1.234,5'],
  ]) {
    test(`${v} ${JSON.stringify(opts)} → ${text}`, () => assert.equal(format(v, opts), text));
  }
});

describe('toFraction', () => {
  for (const [v, small, large] of [
    [0.75, [3, 4], [3, 4]],
    [-1.75, [-7, 4], [-7, 4]],
    [0.333333333333333, [1, 3], [1, 3]],
    [0.142857142857143, [1, 7], [1, 7]],
    [0.333, [333, 1000], [333, 1000]],
    [0.00001, null, [1, 100000]],
    [Math.PI, null, null],
    [1.4142135623731, null, null],
    [3.0000000000001, [3, 1], [3, 1]],
    [2, null, null],
    [-0, null, null],
    [NaN, null, null],
    [Infinity, null, null],
    [-0.5, [-1, 2], [-1, 2]],
  ]) {
    const record = (f) => (f ? { n: f[0], d: f[1] } : null);
    test(`${v}`, () => {
      assert.deepEqual(toFraction(v), record(small));
      assert.deepEqual(toFraction(v, 10000), record(small));
      assert.deepEqual(toFraction(v, null), record(small));
      assert.deepEqual(toFraction(v, 100000), record(large));
    });
  }
});
