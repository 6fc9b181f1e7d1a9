// The programmer-mode integer evaluator and its formatter.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { CalcError, WORD, progCalc, progFormat, wrap } from '../../engine/index.js';

function outcome(src, base, word) {
  try {
    return progCalc(src, base, word);
  } catch (err) {
    assert.ok(err instanceof CalcError, `${src}: not a CalcError: ${err}`);
    return err.code;
  }
}

const MIN64 = -9223372036854775808n;
const MAX64 = 9223372036854775807n;

describe('progCalc and progFormat', () => {
  for (const [src, base, word, value, text] of [
    ['FF AND 0F', 16, 'qword', 15n, 'F'],
    ['1 << 4', 10, 'qword', 16n, '16'],
    ['1<<63', 10, 'qword', MIN64, '-9.223.372.036.854.775.808'],
    ['-1', 16, 'qword', -1n, 'FFFF FFFF FFFF FFFF'],
    ['80 >> 1', 16, 'byte', -64n, 'C0'],
    ['81 ROL 1', 16, 'byte', 3n, '3'],
    ['81 ROR 1', 16, 'byte', -64n, 'C0'],
    ['1 ROR 1', 16, 'qword', MIN64, '8000 0000 0000 0000'],
    ['1 ROL 65', 10, 'qword', 2n, '2'],
    ['1 ROL -1', 10, 'byte', -128n, '-128'],
    ['-7 / 2', 10, 'qword', -3n, '-3'],
    ['-7 MOD 2', 10, 'qword', -1n, '-1'],
    ['7 MOD -2', 10, 'qword', 1n, '1'],
    ['2 + 3 * 4', 10, 'qword', 14n, '14'],
    ['1 + 2 << 3', 10, 'qword', 24n, '24'],
    ['6 AND 3 XOR 1', 10, 'qword', 3n, '3'],
    ['10 XOR 3 AND 6', 10, 'qword', 8n, '8'],
    ['1 OR 2 XOR 3', 10, 'qword', 1n, '1'],
    ['FF NAND 0F', 16, 'qword', -16n, 'FFFF FFFF FFFF FFF0'],
    ['5 NOR 2', 10, 'qword', -8n, '-8'],
    ['NOT 0', 16, 'qword', -1n, 'FFFF FFFF FFFF FFFF'],
    ['6 & 3 | 8', 10, 'qword', 10n, '10'],
    ['6 and 3', 10, 'qword', 2n, '2'],
    ['FFAND1', 16, 'qword', 1n, '1'],
    ['ADD', 16, 'qword', 2781n, 'ADD'],
    ['1E3', 16, 'qword', 483n, '1E3'],
    ['127 + 1', 10, 'byte', -128n, '-128'],
    ['200', 10, 'byte', -56n, '-56'],
    ['100 * 3', 10, 'byte', 44n, '44'],
    ['-128 / -1', 10, 'byte', -128n, '-128'],
    ['FFFFFFFF', 16, 'dword', -1n, 'FFFF FFFF'],
    ['1 << 64', 10, 'qword', 0n, '0'],
    ['8 << -1', 10, 'qword', 4n, '4'],
    ['-8 >> 1', 10, 'qword', -4n, '-4'],
    ['-1 >> 100', 10, 'qword', -1n, '-1'],
    ['1 << FF', 16, 'byte', 0n, '0'],
    ['(5', 10, 'qword', 5n, '5'],
    ['((1+2)*(3', 10, 'qword', 9n, '9'],
    ['- - NOT -5', 10, 'qword', 4n, '4'],
    ['7 % 4 & ~0', 10, 'qword', 3n, '3'],
    ['9 − 2 × 3 ÷ 2', 10, 'qword', 6n, '6'],
    ['101 xor 11', 2, 'word', 6n, '110'],
    ['777 + 1', 8, 'word', 512n, '1000'],
    ['ff', 16, 'word', 255n, 'FF'],
    ['ff', '16', 'word', 255n, 'FF'],
    ['12', 'sixteen', 'byte', 12n, '12'],
    ['32767 + 1', 10, 'word', -32768n, '-32.768'],
  ]) {
    test(`${src} (base ${base}, ${word})`, () => {
      assert.equal(outcome(src, base, word), value);
      assert.equal(progFormat(value, base, word), text);
    });
  }
});

describe('shift and rotate counts anywhere in the 64-bit range', () => {
  for (const [src, value] of [
    ['1 << 9223372036854775807', 0n],
    ['-1 << 9223372036854775807', 0n],
    ['1 << -9223372036854775808', 0n],
    ['-1 << -9223372036854775808', -1n],
    ['-1 >> 9223372036854775807', -1n],
    ['1 >> -9223372036854775808', 0n],
    ['5 >> -9223372036854775807', 0n],
    ['1 ROL 9223372036854775807', MIN64],
    ['1 ROR 9223372036854775807', 2n],
    ['1 ROL -9223372036854775808', 1n],
    ['1 LSH 63 RSH 63', -1n],
    ['1 << 63 >> 63 ROL 1', -1n],
  ]) {
    test(src, () => assert.equal(outcome(src, 10, 'qword'), value));
  }
});

describe('failures', () => {
  for (const [src, base, kind] of [
    ['5 / 0', 10, 'divzero'],
    ['5 MOD 0', 10, 'divzero'],
    ['5 % 0', 10, 'divzero'],
    ['12 34', 10, 'syntax'],
    ['2(3)', 10, 'syntax'],
    ['+5', 10, 'syntax'],
    ['5 ^ 3', 10, 'syntax'],
    ['1.5', 10, 'syntax'],
    ['FF', 10, 'syntax'],
    ['8', 8, 'syntax'],
    ['2', 2, 'syntax'],
    ['0x10', 10, 'syntax'],
    ['()', 10, 'syntax'],
    ['5)', 10, 'syntax'],
    ['5 < 3', 10, 'syntax'],
    ['5 +', 10, 'incomplete'],
    ['NOT', 10, 'incomplete'],
    ['5 ROR', 10, 'incomplete'],
    ['', 10, 'empty'],
    ['  \t', 16, 'empty'],
    ['5 / 0 )', 10, 'syntax'],
  ]) {
    test(`${JSON.stringify(src)} (base ${base}) fails as ${kind}`, () => {
      assert.equal(outcome(src, base, 'qword'), kind);
    });
  }
});

describe('progFormat alone', () => {
  for (const [value, base, word, grouped, plain] of [
    [-1n, 2, 'byte', '1111 1111', '11111111'],
    [-1n, 8, 'byte', '377', '377'],
    [4096n, 8, 'qword', '1 0000', '10000'],
    [1234567n, 10, 'qword', '1.234.567', '1234567'],
    [-1234567n, 10, 'qword', '-1.234.567', '-1234567'],
    [MIN64, 8, 'qword', '10 0000 0000 0000 0000 0000', '1000000000000000000000'],
    [0n, 16, 'qword', '0', '0'],
    [MAX64, 16, 'qword', '7FFF FFFF FFFF FFFF', '7FFFFFFFFFFFFFFF'],
    [-2n, 16, 'dword', 'FFFF FFFE', 'FFFFFFFE'],
    [123n, 10, 'nibble', '123', '123'],
  ]) {
    test(`${value} in base ${base}, ${word}`, () => {
      assert.equal(progFormat(value, base, word), grouped);
      assert.equal(progFormat(value, base, word, true), grouped);
      assert.equal(progFormat(value, base, word, false), plain);
    });
  }
});

test('WORD, wrap and unknown word sizes', () => {
  assert.deepEqual({ ...WORD }, { qword: 64, dword: 32, word: 16, byte: 8 });
  assert.ok(Object.isFrozen(WORD));
  assert.equal(wrap(255n, 8), -1n);
  assert.equal(wrap(255n, 8, false), 255n);
  assert.equal(wrap(-1n, 16, false), 65535n);
  assert.equal(wrap(128n, 8, true), -128n);
  assert.equal(wrap(2n ** 64n + 5n, 64), 5n);
  assert.equal(outcome('7FFFFFFFFFFFFFFF + 1', 16, 'octaword'), MIN64);
  assert.equal(outcome('7FFFFFFFFFFFFFFF + 1', 16, 'toString'), MIN64);
});

test('literals of any length wrap to the word', () => {
  const ones = '1'.repeat(1000);
  assert.equal(outcome(ones, 2, 'qword'), -1n);
  assert.equal(outcome('F'.repeat(1000) + 'E', 16, 'dword'), -2n);
  assert.equal(outcome('9'.repeat(100), 10, 'qword'), BigInt.asIntN(64, 10n ** 100n - 1n));
  assert.equal(outcome('7'.repeat(70), 8, 'byte'), -1n);
});
