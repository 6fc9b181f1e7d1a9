// The programmer evaluator's unsigned reading beside the signed one: every
// operator whose result differs, at every word size, and the rest unchanged.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { CalcError, WORD, progCalc, progFormat, wrap } from '../../engine/index.js';

const UNSIGNED = { unsigned: true };

function outcome(src, base, word, options) {
  try {
    return progCalc(src, base, word, options);
  } catch (err) {
    assert.ok(err instanceof CalcError, `${src}: not a CalcError: ${err}`);
    return err.code;
  }
}

// expression, base, word, signed value, unsigned value
const GOLDEN = {
  'division rounds the unsigned pattern down': [
    ['-8 / 3', 10, 'byte', -2n, 82n],
    ['-8 / 3', 10, 'word', -2n, 21842n],
    ['-8 / 3', 10, 'dword', -2n, 1431655762n],
    ['-8 / 3', 10, 'qword', -2n, 6148914691236517202n],
    ['-7 / -2', 10, 'byte', 3n, 0n],
    ['-7 / -2', 10, 'word', 3n, 0n],
    ['-7 / -2', 10, 'dword', 3n, 0n],
    ['-7 / -2', 10, 'qword', 3n, 0n],
    ['FF / 10', 16, 'byte', 0n, 15n],
    ['FFFF / 10', 16, 'word', 0n, 4095n],
    ['FFFFFFFF / 10', 16, 'dword', 0n, 268435455n],
    ['FFFFFFFFFFFFFFFF / 10', 16, 'qword', 0n, 1152921504606846975n],
  ],
  'MOD takes the unsigned remainder': [
    ['-8 MOD 3', 10, 'byte', -2n, 2n],
    ['-8 MOD 3', 10, 'word', -2n, 2n],
    ['-8 MOD 3', 10, 'dword', -2n, 2n],
    ['-8 MOD 3', 10, 'qword', -2n, 2n],
    ['7 % -2', 10, 'byte', 1n, 7n],
    ['7 % -2', 10, 'word', 1n, 7n],
    ['7 % -2', 10, 'dword', 1n, 7n],
    ['7 % -2', 10, 'qword', 1n, 7n],
  ],
  '>> is a logical shift': [
    ['-8 >> 1', 10, 'byte', -4n, 124n],
    ['-8 >> 1', 10, 'word', -4n, 32764n],
    ['-8 >> 1', 10, 'dword', -4n, 2147483644n],
    ['-8 >> 1', 10, 'qword', -4n, 9223372036854775804n],
    ['80 RSH 7', 16, 'byte', -1n, 1n],
    ['8000 RSH F', 16, 'word', -1n, 1n],
    ['80000000 RSH 1F', 16, 'dword', -1n, 1n],
    ['8000000000000000 RSH 3F', 16, 'qword', -1n, 1n],
  ],
  'a shift count in the upper half is large, not negative': [
    ['8 << FF', 16, 'byte', 4n, 0n],
    ['8 >> FF', 16, 'byte', 16n, 0n],
    ['8 << FFFF', 16, 'word', 4n, 0n],
    ['8 >> FFFF', 16, 'word', 16n, 0n],
    ['8 << FFFFFFFF', 16, 'dword', 4n, 0n],
    ['8 >> FFFFFFFF', 16, 'dword', 16n, 0n],
    ['8 << FFFFFFFFFFFFFFFF', 16, 'qword', 4n, 0n],
    ['8 >> FFFFFFFFFFFFFFFF', 16, 'qword', 16n, 0n],
  ],
  'literals up to 2^n − 1 are taken as they are': [
    ['255', 10, 'byte', -1n, 255n],
    ['65535', 10, 'word', -1n, 65535n],
    ['4294967295', 10, 'dword', -1n, 4294967295n],
    ['18446744073709551615', 10, 'qword', -1n, 18446744073709551615n],
    ['200', 10, 'byte', -56n, 200n],
    ['FFFFFFFF', 16, 'dword', -1n, 4294967295n],
  ],
  'results of the upper half read as large values': [
    ['127 + 1', 10, 'byte', -128n, 128n],
    ['0 - 1', 10, 'word', -1n, 65535n],
    ['NOT 0', 10, 'dword', -1n, 4294967295n],
    ['-1', 10, 'qword', -1n, 18446744073709551615n],
    ['1 << 63', 10, 'qword', -9223372036854775808n, 9223372036854775808n],
    ['81 ROR 1', 16, 'byte', -64n, 192n],
    ['FF NAND 0F', 16, 'word', -16n, 65520n],
    ['5 NOR 2', 10, 'dword', -8n, 4294967288n],
  ],
};

for (const [group, rows] of Object.entries(GOLDEN)) {
  describe(group, () => {
    for (const [src, base, word, signed, unsigned] of rows) {
      test(`${src} (base ${base}, ${word})`, () => {
        assert.equal(outcome(src, base, word), signed);
        assert.equal(outcome(src, base, word, { unsigned: false }), signed);
        assert.equal(outcome(src, base, word, UNSIGNED), unsigned);
      });
    }
  });
}

// Operators whose bit patterns agree in both readings: the unsigned result is
// the signed result's pattern.
const SAME_PATTERN = [
  ['FF AND 0F', 16],
  ['1<<63', 10],
  ['81 ROL 1', 16],
  ['1 ROR 1', 16],
  ['1 ROL -1', 10],
  ['2 + 3 * 4', 10],
  ['1 + 2 << 3', 10],
  ['10 XOR 3 AND 6', 10],
  ['FF NAND 0F', 16],
  ['5 NOR 2', 10],
  ['- - NOT -5', 10],
  ['100 * 3', 10],
  ['-100 * 3', 10],
  ['7FFF + 7FFF', 16],
  ['256', 10],
  ['300', 10],
  ['9'.repeat(40), 10],
  ['1 << 4', 10],
  ['8 >> 2', 10],
];

describe('operators that do not differ give the same pattern', () => {
  for (const [src, base] of SAME_PATTERN) {
    test(src, () => {
      for (const [word, bits] of Object.entries(WORD)) {
        const signed = outcome(src, base, word);
        assert.equal(outcome(src, base, word, UNSIGNED), wrap(signed, bits, false), word);
      }
    });
  }
});

test('failures are the same in both readings', () => {
  for (const [src, kind] of [
    ['5 / 0', 'divzero'],
    ['5 MOD 0', 'divzero'],
    ['-1 / 0', 'divzero'],
    ['1.5', 'syntax'],
    ['5 +', 'incomplete'],
    ['', 'empty'],
  ]) {
    assert.equal(outcome(src, 10, 'byte', UNSIGNED), kind, src);
  }
});

describe('progFormat writes base 10 in the unsigned reading', () => {
  for (const [value, word, grouped, plain] of [
    [-1n, 'byte', '255', '255'],
    [255n, 'byte', '255', '255'],
    [-56n, 'byte', '200', '200'],
    [-1n, 'word', '65.535', '65535'],
    [-1n, 'dword', '4.294.967.295', '4294967295'],
    [-1n, 'qword', '18.446.744.073.709.551.615', '18446744073709551615'],
    [-9223372036854775808n, 'qword', '9.223.372.036.854.775.808', '9223372036854775808'],
    [1234n, 'qword', '1.234', '1234'],
  ]) {
    test(`${value}, ${word}`, () => {
      assert.equal(progFormat(value, 10, word, true, UNSIGNED), grouped);
      assert.equal(progFormat(value, 10, word, false, UNSIGNED), plain);
    });
  }

  test('the other bases and the signed reading are unchanged', () => {
    assert.equal(progFormat(-1n, 16, 'byte', true, UNSIGNED), 'FF');
    assert.equal(progFormat(255n, 2, 'byte', true, UNSIGNED), '1111 1111');
    assert.equal(progFormat(255n, 16, 'byte', true), 'FF');
    assert.equal(progFormat(-1n, 10, 'byte', true, { unsigned: false }), '-1');
    assert.equal(progFormat(-1n, 10, 'byte'), '-1');
  });
});
