// Hostile input: every text ends in a value or a CalcError of one of the
// eight kinds — deep nesting, megabyte texts, any Unicode, random junk.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { MAX_LENGTH, balance } from '../../engine/balance.js';
import { KINDS } from '../../engine/errors.js';
import { evaluate } from '../../engine/evaluate.js';
import { MAX_NESTING, parseTree } from '../../engine/parser.js';
import { evaluateProgram } from '../../engine/programmer.js';
import { CalcError, calc, compile, parse, progCalc } from '../../engine/index.js';

/** The value, or the kind of the CalcError; anything else fails the test. */
function settle(run) {
  try {
    return run();
  } catch (err) {
    assert.ok(err instanceof CalcError, `not a CalcError: ${err?.stack ?? err}`);
    assert.ok(KINDS.includes(err.code), `unknown kind ${err.code}`);
    return err.code;
  }
}

/**
 * Runs the engine's inner parts, whose failures the public entry points
 * would convert: nothing but the engine's own CalcError may come out, so
 * that no stray exception or stack overflow hides behind a converted kind.
 */
function unconverted(run) {
  try {
    run();
  } catch (err) {
    assert.ok(err instanceof CalcError, `stray exception: ${err?.stack ?? err}`);
  }
}

const inner = (src) =>
  unconverted(() => evaluate(parseTree(balance(src)), { angle: 'deg', ans: 0, vars: {} }));
const innerInteger = (src, base = 10, word = 'qword') =>
  unconverted(() => evaluateProgram(src, base, word));

const real = (src) => {
  inner(src);
  return settle(() => calc(src));
};
const compiled = (src) => {
  const f = settle(() => compile(src));
  if (typeof f !== 'function') return f;
  const value = f(1);
  assert.equal(typeof value, 'number');
  return value;
};
const integer = (src, base = 10) => {
  innerInteger(src, base);
  return settle(() => progCalc(src, base, 'qword'));
};

const NESTINGS = {
  parentheses: (n) => '('.repeat(n) + '1' + ')'.repeat(n),
  'parentheses left open': (n) => '('.repeat(n) + '1',
  'sums in parentheses': (n) => '1+('.repeat(n) + '1' + ')'.repeat(n),
  'caret chains': (n) => '1^'.repeat(n) + '1',
  'signed exponents': (n) => '1^-'.repeat(n) + '1',
  roots: (n) => '√'.repeat(n) + '1',
  'function calls': (n) => 'abs('.repeat(n) + '1' + ')'.repeat(n),
  'calls with two arguments': (n) => 'max(1,'.repeat(n) + '1' + ')'.repeat(n),
  'functions applied without parentheses': (n) => 'cos '.repeat(n) + '0',
  'negated groups': (n) => '-('.repeat(n) + '1' + ')'.repeat(n),
};

describe('nesting up to the limit gives a value, deeper nesting "overflow"', () => {
  for (const [name, make] of Object.entries(NESTINGS)) {
    test(name, () => {
      const within = make(MAX_NESTING);
      assert.equal(typeof real(within), 'number', name);
      assert.equal(typeof compiled(within), 'number', name);
      for (const n of [MAX_NESTING + 1, 5000]) {
        assert.equal(real(make(n)), 'overflow');
        assert.equal(compiled(make(n)), 'overflow');
        assert.equal(
          settle(() => parse(make(n))),
          'overflow',
        );
      }
    });
  }

  test('in programmer mode', () => {
    const nested = (n) => '1+('.repeat(n) + '1' + ')'.repeat(n);
    assert.equal(integer(nested(MAX_NESTING)), BigInt(MAX_NESTING + 1));
    assert.equal(integer(nested(10000)), 'overflow');
    assert.equal(integer('('.repeat(10000)), 'overflow');
  });
});

describe('chains of any length cost no stack', () => {
  // deep enough that reading or evaluating by recursion would run out of stack
  const N = 10000;
  for (const [src, value] of [
    ['-'.repeat(N + 1) + '2', -2],
    ['+-'.repeat(N) + '2', 2],
    ['1+'.repeat(N) + '1', N + 1],
    ['2' + '*1'.repeat(N), 2],
    ['1' + '!'.repeat(N), 1],
    ['1' + '²'.repeat(N), 1],
    ['1' + '%'.repeat(N), 0],
    ['2' + ' 1'.repeat(N), 2],
    ['(1)'.repeat(N), 1],
    ['max(' + '1,'.repeat(N) + '7)', 7],
    ['hypot(' + '0,'.repeat(N) + '3,4)', 5],
  ]) {
    test(`${src.slice(0, 12)}… (${src.length} characters)`, () => assert.equal(real(src), value));
  }

  test('in programmer mode', () => {
    assert.equal(integer('-'.repeat(N + 1) + '2'), -2n);
    assert.equal(integer('NOT '.repeat(N) + '5'), 5n);
    assert.equal(integer('1+'.repeat(N) + '1'), BigInt(N + 1));
    assert.equal(integer('1' + ' << 1'.repeat(N)), 0n);
  });
});

// Long texts of every shape, made at a given length.
const LONG_TEXTS = [
  ['digits', (n) => '9'.repeat(n), 'overflow'],
  ['fraction digits', (n) => '0.' + '3'.repeat(n - 2), 0.333333333333333],
  ['exponent digits', (n) => '1E' + '9'.repeat(n - 2), 'overflow'],
  ['one long name', (n) => 'a'.repeat(n), 'unknown'],
  ['run-together constants', (n) => 'pi'.repeat(n / 2), 'overflow'],
  ['run-together e', (n) => 'e'.repeat(n), 'overflow'],
  ['run-together π', (n) => 'π'.repeat(n), 'overflow'],
  ['open parentheses', (n) => '('.repeat(n), 'overflow'],
  ['closing parentheses', (n) => ')'.repeat(n), 'syntax'],
  ['signs', (n) => '-'.repeat(n), 'incomplete'],
  ['factorials', (n) => '2' + '!'.repeat(n - 1), 2],
  ['spaces', (n) => ' '.repeat(n), 'empty'],
  ['points', (n) => '.'.repeat(n), 'syntax'],
  ['commas', (n) => ','.repeat(n), 'incomplete'],
  ['a sum', (n) => '1+'.repeat(n / 2 - 1) + '1', MAX_LENGTH / 2],
];

describe('texts as long as the engine reads keep their reading', () => {
  for (const [name, make, value] of LONG_TEXTS) {
    test(name, () => assert.equal(real(make(MAX_LENGTH)), value));
  }

  test('in programmer mode', () => {
    const L = MAX_LENGTH;
    assert.equal(integer('F'.repeat(L), 16), -1n);
    assert.equal(integer('1'.repeat(L), 2), -1n);
    assert.equal(typeof integer('9'.repeat(L)), 'bigint');
    assert.equal(integer('A'.repeat(L), 16), -6148914691236517206n);
    assert.equal(integer('AND'.repeat(L / 4), 16), 'syntax');
    assert.equal(integer('('.repeat(L)), 'overflow');
  });
});

describe('longer texts fail as "overflow" before any reading', () => {
  const MB = 1 << 20;
  for (const [name, make] of LONG_TEXTS) {
    test(name, () => {
      for (const src of [make(MB), make(MAX_LENGTH + 2)]) {
        assert.equal(
          settle(() => calc(src)),
          'overflow',
        );
        assert.equal(
          settle(() => compile(src)),
          'overflow',
        );
        assert.equal(
          settle(() => parse(src)),
          'overflow',
        );
        assert.equal(
          settle(() => progCalc(src, 16, 'qword')),
          'overflow',
        );
      }
    });
  }

  test('one character over the bound', () => {
    assert.equal(real(' '.repeat(MAX_LENGTH) + '1'), 'overflow');
    assert.equal(real(' '.repeat(MAX_LENGTH - 1) + '1'), 1);
  });
});

describe('any Unicode', () => {
  const texts = [
    '\ud800',
    '1+\udfff',
    '2\u0000',
    '\u0007',
    '1\u200b+1',
    '\u202e1+1',
    '😀',
    '1＋1',
    '١+٢',
    'ﬀ',
    'İ',
    '\ufeff1',
  ];
  test('reads as a value or fails as syntax', () => {
    for (const src of texts) {
      const outcome = real(src);
      assert.ok(outcome === 'syntax' || typeof outcome === 'number', JSON.stringify(src));
      assert.ok(['syntax', 'empty'].includes(integer(src)) || typeof integer(src) === 'bigint');
      compiled(src);
    }
    assert.equal(real('\ufeff1'), 1);
    assert.equal(real('\u20281\u2029+\u00a02'), 3);
    assert.equal(integer('ﬀ', 16), 'syntax');
    assert.equal(integer('ınd', 16), 'syntax');
  });
});

describe('random junk', () => {
  let seed = 20240601;
  const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
  const pick = (list) => list[Math.floor(random() * list.length)];
  const REAL_PIECES = [
    ...'0123456789.E+-*/^%!(),;²³√×·÷− ',
    'sin',
    'mod',
    'x',
    'Ans',
    'pi',
    'e',
    'π',
    'ln',
    'max',
    'nCr',
    'fact',
    'rand',
    '$',
    '\ud800',
  ];
  const PROG_PIECES = [
    ...'0123456789ABCDEFabcdef+-*/%()&|~<> −×÷',
    'AND',
    'OR',
    'XOR',
    'NOT',
    'NAND',
    'NOR',
    'MOD',
    'ROL',
    'ROR',
    'LSH',
    'RSH',
    '<<',
    '>>',
    '.',
    '^',
    '9223372036854775807',
  ];
  const junk = (pieces) =>
    Array.from({ length: 1 + Math.floor(random() * 30) }, () => pick(pieces)).join('');

  test('real-number texts', () => {
    for (let i = 0; i < 5000; i++) {
      const src = junk(REAL_PIECES);
      const value = real(src);
      if (typeof value === 'number') assert.ok(Number.isFinite(value), src);
      compiled(src);
      settle(() => parse(src, { x: 1 }));
    }
  });

  test('programmer texts', () => {
    for (let i = 0; i < 5000; i++) {
      const src = junk(PROG_PIECES);
      for (const [base, word] of [
        [16, 'qword'],
        [10, 'byte'],
        [2, 'dword'],
      ]) {
        innerInteger(src, base, word);
        const value = settle(() => progCalc(src, base, word));
        if (typeof value === 'bigint')
          assert.equal(
            BigInt.asIntN(word === 'qword' ? 64 : word === 'byte' ? 8 : 32, value),
            value,
          );
      }
    }
  });
});
