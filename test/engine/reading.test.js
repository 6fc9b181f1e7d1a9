// Reading real-number expressions: balancing, tokens, name splitting and
// the failures of reading, in the order they are detected.
import assert from 'node:assert/strict';
import { describe, test } from 'node:test';
import { balance } from '../../engine/balance.js';
import { splitIdent } from '../../engine/names.js';
import { tokenize } from '../../engine/tokens.js';
import { CalcError, calc, parse } from '../../engine/index.js';

const kindOf = (run) => {
  try {
    run();
  } catch (err) {
    assert.ok(err instanceof CalcError, `not a CalcError: ${err}`);
    assert.equal(err.message, err.code);
    return err.code;
  }
  return 'no failure';
};

describe('balance', () => {
  for (const [src, balanced] of [
    ['sin(30', 'sin(30)'],
    ['((2', '((2))'],
    ['5+(', '5+()'],
    ['2)', '2)'],
    ['(1))(', '(1))()'],
    ['', ''],
  ]) {
    test(JSON.stringify(src), () => assert.equal(balance(src), balanced));
  }
});

describe('tokens', () => {
  const num = (v) => ({ t: 'num', v });
  const id = (v) => ({ t: 'id', v });
  const op = (v) => ({ t: 'op', v });
  for (const [src, tokens] of [
    ['5.', [num(5)]],
    ['.5', [num(0.5)]],
    ['.', [num(0)]],
    ['2E+3', [num(2000)]],
    ['2E-', [num(2)]],
    ['2E+', [num(2)]],
    ['1.E5', [num(100000)]],
    ['2E', [num(2), id('E')]],
    ['1 000', [num(1), num(0)]],
    ['log2(8)', [id('log2'), op('('), num(8), op(')')]],
    ['sin30', [id('sin30')]],
    ['2π', [num(2), id('π')]],
    ['πφτ', [id('π'), id('φ'), id('τ')]],
    ['3×4·5÷6−7', [num(3), op('*'), num(4), op('*'), num(5), op('/'), num(6), op('-'), num(7)]],
    ['f(1;2)', [id('f'), op('('), num(1), op(','), num(2), op(')')]],
    ['√9²³!%^', [op('√'), num(9), op('²'), op('³'), op('!'), op('%'), op('^')]],
    ['\t1\u00a0+\u2003\n2\u3000', [num(1), op('+'), num(2)]],
    ['0.1', [num(0.1)]],
    ['123456789012345678901234567890', [num(1.2345678901234568e29)]],
    ['9007199254740993', [num(9007199254740992)]],
    ['1E400', [num(Infinity)]],
    ['1E-400', [num(0)]],
  ]) {
    test(JSON.stringify(src), () => assert.deepEqual(tokenize(src), tokens));
  }

  test('a number that begins with a point and "E" is not-a-number', () => {
    assert.ok(Number.isNaN(tokenize('.E5')[0].v));
  });

  test('short numerals read exactly like the correctly rounded reader', () => {
    let seed = 12345;
    const random = () => (seed = (seed * 1103515245 + 12345) % 2147483648) / 2147483648;
    for (let i = 0; i < 2000; i++) {
      const digits = String(Math.floor(random() * 1e15));
      const at = Math.floor(random() * (digits.length + 1));
      const text = digits.slice(0, at) + '.' + digits.slice(at);
      assert.equal(tokenize(text)[0].v, Number(text === '.' ? '0' : text), text);
    }
  });
});

describe('name splitting', () => {
  const vars = { x: 1 };
  for (const [name, parts] of [
    ['sinx', ['sin', 'x']],
    ['xsin', ['x', 'sin']],
    ['pie', ['pi', 'e']],
    ['sinpi', ['sin', 'pi']],
    ['xlog2', ['x', 'log2']],
    ['log2', ['log2']],
    ['Ans', ['Ans']],
    ['ansx', ['ans', 'x']],
  ]) {
    test(name, () => assert.deepEqual(splitIdent(name, vars), parts));
  }
  for (const name of ['sin30', 'e3', 'E', 'SIN', 'ANS', 'foo', 'constructor', '__proto__']) {
    test(`${name} is unknown`, () =>
      assert.equal(
        kindOf(() => splitIdent(name, vars)),
        'unknown',
      ));
  }
});

describe('reading failures of calc', () => {
  for (const [src, kind] of [
    ['', 'empty'],
    ['   ', 'empty'],
    ['\u00a0\t\n', 'empty'],
    ['5 $', 'syntax'],
    ['1.2.3', 'syntax'],
    ['..', 'syntax'],
    ['()', 'syntax'],
    ['5+(', 'syntax'],
    ['5+)', 'syntax'],
    ['2)', 'syntax'],
    ['2,3', 'syntax'],
    ['2mod(7,3)', 'syntax'],
    ['(1 2,3)', 'syntax'],
    ['5+', 'incomplete'],
    ['2^', 'incomplete'],
    ['5 mod', 'incomplete'],
    ['*5', 'incomplete'],
    ['√', 'incomplete'],
    ['√-4', 'incomplete'],
    ['sin', 'incomplete'],
    ['sin+30', 'incomplete'],
    ['sin²(30)', 'incomplete'],
    ['sin--30', 'incomplete'],
    ['sin(,)', 'incomplete'],
    ['foo', 'unknown'],
    ['sin30', 'unknown'],
    ['2e3', 'unknown'],
    ['2E', 'unknown'],
    ['SIN(30)', 'unknown'],
    ['ANS', 'unknown'],
    ['x', 'unknown'],
    ['toString', 'unknown'],
    // the order of detection: characters, then names, then emptiness, then grammar
    ['foo $', 'syntax'],
    ['foo )', 'unknown'],
    ['1.2.3 foo', 'syntax'],
  ]) {
    test(`${JSON.stringify(src)} fails as ${kind}`, () =>
      assert.equal(
        kindOf(() => calc(src)),
        kind,
      ));
  }
});

describe('parse', () => {
  test('builds the documented tree', () => {
    assert.deepEqual(parse('-2^x!+sin 30%', { x: 1 }), {
      k: 'bin',
      op: '+',
      a: {
        k: 'neg',
        a: {
          k: 'bin',
          op: '^',
          a: { k: 'num', v: 2 },
          b: { k: 'fn', name: 'fact', args: [{ k: 'var', name: 'x' }] },
        },
      },
      b: { k: 'fn', name: 'sin', args: [{ k: 'pct', a: { k: 'num', v: 30 } }] },
    });
  });

  test('postfixes, implicit products, groups, Ans and operator mod', () => {
    assert.deepEqual(parse('(ans)²3 mod √2'), {
      k: 'bin',
      op: 'mod',
      a: {
        k: 'bin',
        op: '*',
        a: {
          k: 'bin',
          op: '^',
          a: { k: 'group', a: { k: 'var', name: 'Ans' } },
          b: { k: 'num', v: 2 },
        },
        b: { k: 'num', v: 3 },
      },
      b: { k: 'fn', name: 'sqrt', args: [{ k: 'num', v: 2 }] },
    });
  });

  test('does not balance, accepts a missing ")" at the end, and rejects a trailing "("', () => {
    assert.deepEqual(parse('(2'), { k: 'group', a: { k: 'num', v: 2 } });
    assert.deepEqual(parse('max(1'), { k: 'fn', name: 'max', args: [{ k: 'num', v: 1 }] });
    assert.equal(
      kindOf(() => parse('2+(')),
      'incomplete',
    );
    assert.equal(
      kindOf(() => parse('')),
      'empty',
    );
  });

  test('constants become numbers and the names of vars become variables', () => {
    assert.deepEqual(parse('pi', {}), { k: 'num', v: Math.PI });
    assert.deepEqual(parse('ab', { ab: 1, a: 2 }), { k: 'var', name: 'ab' });
    assert.equal(
      kindOf(() => parse('ab', Object.create({ ab: 1 }))),
      'unknown',
    );
  });
});
