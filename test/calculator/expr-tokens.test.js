import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, setUp } from './harness.js';

const { tokens, tokensBetween, isNumberLike, prevBoundary, nextBoundary, operandStart } =
  await import('../../calculator/model/expr-tokens.js');
const { numToExpr } = await import('../../calculator/model/number-form.js');

const texts = (s, programmer) => tokens(s, programmer).map((t) => t.text);

test('tokens: real-number rules', () => {
  const cases = [
    ['12.5E-3*sin(30)', ['12.5E-3', '*', 'sin(', '30', ')']],
    ['2 mod 3', ['2', ' mod ', '3']],
    ['Ans²', ['Ans', '²']],
    ['log2(8)', ['log2(', '8', ')']],
    ['.5+5.', ['.5', '+', '5.']],
    ['2E+', ['2E+']], // the exponent's digits may be empty
    ['2π', ['2', 'π']],
    ['FF', ['FF']],
    ['1<<2>>3', ['1', '<<', '2', '>>', '3']],
    ['NOT 5', ['NOT ', '5']],
    ['pi', ['p', 'i']],
    ['', []],
  ];
  for (const [input, expected] of cases) assert.deepEqual(texts(input, false), expected, input);
});

test('tokens: programmer rules', () => {
  const cases = [
    ['FF AND NOT 1E<<2', ['FF', ' AND ', 'NOT ', '1E', '<<', '2']],
    ['1E+5', ['1E', '+', '5']],
    ['5 MOD 3', ['5', ' MOD ', '3']],
    ['(7F)', ['(', '7F', ')']],
    ['ADD', ['ADD']], // digits, never an operator word
  ];
  for (const [input, expected] of cases) assert.deepEqual(texts(input, true), expected, input);
});

test('tokens cover the text without gaps, keeping astral characters whole', () => {
  const s = '2+😀sin(3';
  const list = tokens(s, false);
  assert.deepEqual(
    list.map((t) => [t.start, t.end]),
    [
      [0, 1],
      [1, 2],
      [2, 4],
      [4, 8],
      [8, 9],
    ],
  );
  assert.equal(list.map((t) => t.text).join(''), s);
});

test('long runs of letters read in one pass, every rule still tried at each position', () => {
  const RUN = 300000;
  const run = (letter) => letter.repeat(RUN);
  // [text, programmer, expected texts]
  const cases = [
    [`${run('x')}+1`, false, [...run('x'), '+', '1']],
    [`${run('x')}2(`, false, [`${run('x')}2(`]],
    [`${run('x')}Ans${run('y')}`, false, [...run('x'), 'Ans', ...run('y')]],
    [`${run('x')}NOT 1`, false, [...run('x'), 'NOT ', '1']],
    [`${run('x')}ABC${run('y')}(`, false, [`${run('x')}ABC${run('y')}(`]],
    [`${run('x')}ABC${run('y')}`, false, [...run('x'), 'ABC', ...run('y')]],
    [`${run('G')}FF AND 1`, true, [...run('G'), 'FF', ' AND ', '1']],
  ];
  for (const [input, programmer, expected] of cases) {
    assert.deepEqual(texts(input, programmer), expected, input.slice(-12));
  }
  const letters = `2+${run('q')}`;
  assert.equal(prevBoundary(letters, letters.length, false), letters.length - 1);
  assert.equal(nextBoundary(letters, 2, false), 3);
  assert.equal(operandStart(`${run('q')}+(1)`, RUN + 4, false), RUN + 1);
  assert.equal(operandStart(`${run('q')}(1)`, RUN + 3, false), 0);
});

// The rules read one after the other at every position, as plainly as they
// read: the walks that start part-way and skip rules must cut the same tokens.
const PLAIN_RULES = {
  common: [/\s(?:AND|OR|XOR|NAND|NOR|ROL|ROR|MOD|mod)\s/y, /NOT\s/y, /<</y, />>/y],
  real: [/[A-Za-z]+\d*\(/y, /Ans/y, /\d+(?:\.\d*)?(?:E[+-]?\d*)?/y, /\.\d+(?:E[+-]?\d*)?/y],
  last: [/[0-9A-F]+/y, /./suy],
};

function plainTokens(s, programmer) {
  const { common, real, last } = PLAIN_RULES;
  const rules = [...common, ...(programmer ? [] : real), ...last];
  const list = [];
  for (let pos = 0; pos < s.length;) {
    const text = rules.map((rule) => ((rule.lastIndex = pos), rule.exec(s))).find(Boolean)[0];
    list.push({ start: pos, end: pos + text.length, text });
    pos += text.length;
  }
  return list;
}

test('walks from part-way cut the tokens of a plain reading from the start', () => {
  const ALPHABET = [
    'a',
    'A',
    'E',
    'n',
    's',
    'N',
    'O',
    'T',
    'D',
    'd',
    'm',
    'o',
    'R',
    'X',
    'L',
    'F',
    'q',
    '0',
    '1',
    '9',
    '.',
    '+',
    '-',
    '*',
    '(',
    ')',
    '<',
    '>',
    ' ',
    ',',
    '²',
    'π',
    '😀',
    '\u00a0',
  ];
  let seed = 11;
  const random = (n) => (seed = (seed * 16807) % 2147483647) % n;
  for (let round = 0; round < 3000; round++) {
    const s = Array.from({ length: random(30) }, () => ALPHABET[random(ALPHABET.length)]).join('');
    const programmer = round % 2 === 1;
    const plain = plainTokens(s, programmer);
    assert.deepEqual(tokens(s, programmer), plain, s);
    for (let pos = 0; pos <= s.length; pos++) {
      const label = `${JSON.stringify(s)} @${pos}`;
      const overlapping = plain.filter((t) => t.end > pos && t.start < pos + 3);
      assert.deepEqual(tokensBetween(s, pos, pos + 3, programmer), overlapping, label);
      const last = plainTokens(s.slice(0, pos), programmer).at(-1);
      const prev = !last ? 0 : isNumberLike(last, programmer) ? pos - 1 : last.start;
      assert.equal(prevBoundary(s, pos, programmer), prev, `prev ${label}`);
      const next = plain.find((t) => t.end > pos);
      const after = !next ? s.length : isNumberLike(next, programmer) ? pos + 1 : next.end;
      assert.equal(nextBoundary(s, pos, programmer), after, `next ${label}`);
    }
  }
});

test('tokens follow the current mode by default', () => {
  App.S.mode = 'programmer';
  assert.deepEqual(texts('1E+5'), ['1E', '+', '5']);
  App.S.mode = 'scientific';
  assert.deepEqual(texts('1E+5'), ['1E+5']);
});

test('boundaries step through numbers by character, over anything else by token', () => {
  // [text, programmer, caret, previous, next]
  const cases = [
    ['12.5', false, 4, 3, 4],
    ['12.5', false, 2, 1, 3],
    ['2+sin(30)', false, 6, 2, 7],
    ['2+sin(30)', false, 2, 1, 6],
    ['5 mod 3', false, 6, 1, 7],
    ['5 mod 3', false, 1, 0, 6],
    ['2+Ans', false, 5, 2, 5],
    ['2+Ans', false, 2, 1, 5],
    ['1<<2', false, 3, 1, 4],
    ['', false, 0, 0, 0],
    ['12 AND 3', true, 7, 2, 8],
    ['NOT 1', true, 4, 0, 5],
    ['NOT 1', true, 0, 0, 4],
    ['FF', true, 1, 0, 2], // hex digits are number-like only in the programmer mode
    ['FF', false, 1, 0, 2],
    ['AB', false, 2, 0, 2],
  ];
  for (const [s, programmer, caret, prev, next] of cases) {
    assert.equal(prevBoundary(s, caret, programmer), prev, `prev ${s} @${caret}`);
    assert.equal(nextBoundary(s, caret, programmer), next, `next ${s} @${caret}`);
  }
});

test('operandStart: real-number rules', () => {
  // [text before the position, operand or null]
  const cases = [
    ['12+345', '345'],
    ['2*1.5E-7', '1.5E-7'],
    ['2+(3*4)', '(3*4)'],
    ['2+log2(8)!', 'log2(8)!'],
    ['3+5²!', '5²!'],
    ['2π', 'π'],
    ['2+e', 'e'],
    ['2+Ans', 'Ans'],
    ['2+(3', '3'],
    ['2+3)', '2+3)'],
    ['2+', null],
    ['2*pi', null],
    ['2+(', null],
    ['', null],
    ['²', null],
    ['sin(30)', 'sin(30)'],
    ['2*(-(3+4))', '(-(3+4))'],
    ['1.5E+', '1.5E+'],
  ];
  for (const [s, operand] of cases) {
    const start = operandStart(s, s.length, false);
    assert.equal(start < 0 ? null : s.slice(start), operand, s);
  }
});

test('operandStart: programmer rules', () => {
  const cases = [
    ['FF AND 1E', '1E'],
    ['1E+5', '5'],
    ['2*(3+4)', '(3+4)'],
    ['3+4)', '3+4)'],
    ['FF AND ', null],
    ['NOT ', null],
    ['', null],
  ];
  for (const [s, operand] of cases) {
    const start = operandStart(s, s.length, true);
    assert.equal(start < 0 ? null : s.slice(start), operand, s);
  }
});

test('operandStart looks only at the text before the position', () => {
  assert.equal(operandStart('12+345', 2, false), 0);
  assert.equal(operandStart('12+345', 3, false), -1);
});

test('numToExpr: doubles in their shortest form, capital E outside 1e-6 … 1e21', () => {
  const cases = [
    [5, '5'],
    [-5, '-5'],
    [0.1 + 0.2, '0.30000000000000004'],
    [1e21, '1E+21'],
    [999999999999999900000, '999999999999999900000'],
    [1.5e-7, '1.5E-7'],
    [0.000001, '0.000001'],
    [-0, '0'],
    [-2.5e-300, '-2.5E-300'],
    [Number.MAX_VALUE, '1.7976931348623157E+308'],
  ];
  for (const [value, text] of cases) {
    assert.equal(numToExpr(value), text, String(value));
    assert.equal(Number(text), value || 0, `${text} reads back`);
  }
});

test('numToExpr: programmer values in the current base and word size, ungrouped', () => {
  // [value, base, word, text]
  const cases = [
    [255n, 16, 'qword', 'FF'],
    [-1n, 16, 'byte', 'FF'],
    [-1n, 16, 'qword', 'FFFFFFFFFFFFFFFF'],
    [-8n, 10, 'qword', '-8'],
    [1234567n, 10, 'qword', '1234567'],
    [-1n, 2, 'byte', '11111111'],
    [4096n, 8, 'qword', '10000'],
    [0n, 16, 'qword', '0'],
  ];
  for (const [value, base, word, text] of cases) {
    setUp({ settings: { mode: 'programmer', base, word } });
    assert.equal(numToExpr(value), text, `${value} base ${base} ${word}`);
  }
});
