import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, act, calc, run, setUp, stored, viewCalls } from './harness.js';

const REFUSED = Symbol('refused');

/**
 * Runs one case: `start` is the expression (caret at its end unless given),
 * `record` more of the starting record and settings. Returns the expression,
 * or REFUSED when the last action was refused.
 */
function outcomeOf(start, actions, record = {}) {
  setUp({ expr: start, ...record });
  return run(actions) === 'error' ? REFUSED : calc.expr;
}

function checkTable(cases, settings = {}) {
  for (const [start, actions, expected, record = {}] of cases) {
    const label = `${JSON.stringify(start)} ${actions} ${JSON.stringify(record, bigints)}`;
    assert.equal(outcomeOf(start, actions, { settings, ...record }), expected, label);
  }
}

const bigints = (_key, value) => (typeof value === 'bigint' ? `${value}n` : value);

const finished = (ans) => ({ done: true, ans });

test('real modes: the edge cases of the action table', () => {
  checkTable([
    ['', 'd:0 d:5', '5'],
    ['', 'd:2 op:+ d:0 d:7', '2+7'],
    ['', 'd:1 d:0 d:5', '105'],
    ['', 'dot', '0.'],
    ['12.5', 'dot', REFUSED],
    ['', 'op:*', '12*', { ans: 12 }],
    ['', 'op:-', '-'],
    ['5+', 'op:*', '5*'],
    ['5*', 'op:-', '5*-'],
    ['5-', 'op:-', '5-'],
    ['(', 'op:*', REFUSED],
    ['(', 'op:-', '(-'],
    ['5', 'op:␣mod␣', '5 mod '],
    ['5+3', 'op:+', '8+', finished(8)],
    ['9', 'wrap:sqrt', 'sqrt(9)'],
    ['2+9', 'wrap:inv', '2+(1/9)'],
    ['2*2', 'wrap:sqrt', 'sqrt(4)', finished(4)],
    ['', 'wrap:sqrt', 'sqrt(4)', { ans: 4 }],
    ['2+', 'wrap:sqrt', REFUSED],
    ['5', 'post:²', '5²'],
    ['2+', 'post:²', REFUSED],
    ['12', 'exp', '12E'],
    ['12+', 'exp', REFUSED],
    ['2+3', 'rp', REFUSED],
    ['2', 'fn:sin', '2sin('],
    ['15*2', 'fn:sin', 'sin(30)', finished(30)],
    ['1+2', 'pre:10^(', '10^(3)', finished(3)],
    ['27', 'pre:^(1/', '27^(1/'],
    ['3^3', 'pre:^(1/', '27^(1/', finished(27)],
    ['12+345', 'ce', '12+'],
    ['12+', 'ce', '12'],
    ['12.5', 'bs', '12.'],
    ['2+sin(', 'bs', '2+'],
    ['5 mod ', 'bs', '5'],
    ['2*3', 'bs', '', finished(6)],
  ]);
});

test('real modes: digits, points and brackets', () => {
  checkTable([
    ['1.0', 'd:5', '1.05'],
    ['sin(', 'd:0 d:0 dot d:5', 'sin(0.5'],
    ['log', 'd:0', 'log0'], // a 0 after a letter is part of a name, not a leading zero
    ['123', 'd:9', '1293', { caret: 2 }],
    ['5+3', 'd:7', '7', finished(8)],
    ['5+3', 'dot', '0.', finished(8)],
    ['', 'lp d:2 op:+ d:3 rp', '(2+3)'],
    ['(2+3', 'rp', '(2+3)'],
    ['(2+3', 'rp', REFUSED, { done: true }],
    ['', 'const:π op:* d:2', 'π*2'],
    ['', 'raw:A raw:n raw:s', 'Ans'],
    ['', 'd:A', REFUSED],
    ['', 'd:12', REFUSED],
    ['', 'd:', REFUSED],
  ]);
});

test('real modes: operators', () => {
  checkTable([
    ['2', 'op:+ op:-', '2-'],
    ['2^', 'op:-', '2^-'],
    ['2/', 'op:-', '2/-'],
    ['5+', 'op:␣mod␣', '5 mod '],
    ['', 'op:/', '0/'],
    ['', 'op:+', '-3+', { ans: -3 }],
    ['', 'op:+', '1.5E-7+', { ans: 1.5e-7 }],
    ['2*3', 'op:-', '6-', finished(6)],
    ['(', 'op:␣mod␣', REFUSED],
    ['5', 'op:AND', REFUSED],
    ['5', 'op:%', REFUSED],
  ]);
});

test('real modes: postfix, wrapping, exponent', () => {
  checkTable([
    ['2', 'post:!', '2!'],
    ['', 'post:%', REFUSED],
    ['', 'post:%', '50%', finished(50)],
    ['5', 'post:x', REFUSED],
    ['2*pi', 'post:²', REFUSED],
    ['sin(30)', 'wrap:abs', 'abs(sin(30))'],
    ['', 'wrap:inv', '(1/1E+21)', { ans: 1e21 }],
    ['2*', 'wrap:inv', REFUSED],
    ['', 'exp', '5E', finished(5)],
    ['12', 'exp d:3', '12E3'],
    ['', 'exp', REFUSED],
  ]);
});

test('real modes: clearing', () => {
  checkTable([
    ['', 'bs', REFUSED],
    ['', 'ce', REFUSED],
    ['12', 'bs', REFUSED, { caret: 0 }],
    ['12+3', 'bs', '123', { caret: 3 }],
    ['1/0', 'ce', '', { error: 'divzero' }],
    ['2+', 'ce', '2'],
    ['2+Ans', 'ce', '2+'],
    ['2+Ans', 'bs', '2+'],
    ['2+sin(30)', 'ce', '2+'],
    ['2+3', 'clr', ''],
  ]);
});

test('real modes: sign changes', () => {
  checkTable([
    ['', 'neg', '-'],
    ['5', 'neg', '-5'],
    ['-5', 'neg', '5'],
    ['2+5', 'neg', '2+(-5)'],
    ['2+(-5)', 'neg', '2+5'],
    ['2*-5', 'neg', '2*5'],
    ['2^-5', 'neg', '2^5'],
    ['(-5', 'neg', '(5'],
    ['2-5', 'neg', '2-(-5)'],
    ['sin(30)', 'neg', '-sin(30)'],
    ['2+sin(30)', 'neg', '2+(-sin(30))'],
    ['2+(-sin(30))', 'neg', '2+sin(30)'],
    ['2*1.5E-7', 'neg', '2*(-1.5E-7)'],
    ['2*(-1.5E-7)', 'neg', '2*1.5E-7'],
    ['2*(3+4)', 'neg', '2*(-(3+4))'],
    ['2+', 'neg', '2+-'],
    ['-', 'neg', '--'],
    ['5', 'neg neg', '5'],
    ['2+5', 'neg neg', '2+5'],
    ['3', 'neg', '-12', finished(12)],
    ['3', 'neg', '12', finished(-12)],
  ]);
});

test('the caret goes behind the changed text', () => {
  const cases = [
    ['2+5+1', 'neg', 3, '2+(-5)+1', 6],
    ['-5+1', 'neg', 2, '5+1', 1],
    ['9+1', 'wrap:sqrt', 1, 'sqrt(9)+1', 7],
    ['12+34', 'ce', 5, '12+', 3],
    ['12+34', 'bs', 2, '1+34', 1],
  ];
  for (const [start, action, caret, expr, after] of cases) {
    setUp({ expr: start, caret });
    act(action);
    assert.deepEqual([calc.expr, calc.caret], [expr, after], `${start} ${action}`);
  }
});

test('long runs before the caret are read in one pass', () => {
  // Each took a minute or more while an action read the run again from every position.
  const RUN = 200000;
  const digits = '1'.repeat(RUN);
  const letters = 'q'.repeat(RUN);
  // [expression, caret, action, expression after]
  const cases = [
    [`${digits}+2`, RUN, 'dot', `${digits}.+2`],
    [`${digits}.5+2`, RUN + 2, 'dot', REFUSED],
    [`${letters}+(1)`, RUN + 4, 'ce', `${letters}+`],
    [`${letters}+(1)`, RUN + 4, 'bs', `${letters}+(1`],
    [`${letters}+(1`, RUN + 3, 'rp', `${letters}+(1)`],
  ];
  for (const [start, caret, action, expected] of cases) {
    setUp({ expr: start, caret });
    const outcome = act(action) === 'error' ? REFUSED : calc.expr;
    assert.ok(outcome === expected, `${action} after ${start.slice(RUN - 2)}`);
  }
});

test('programmer mode: the edge cases of the action table', () => {
  checkTable(
    [
      ['', 'd:F d:F op:AND', 'FF AND '],
      ['FF AND ', 'op:OR', 'FF OR '],
      ['FF+', 'op:<<', 'FF<<'],
      ['FF<<', 'op:XOR', 'FF XOR '],
      ['1E+', 'op:-', '1E-'],
      ['', 'op:AND', '0 AND '],
      ['', 'd:8', REFUSED, { settings: { mode: 'programmer', base: 8 } }],
      ['', 'd:0 d:5', '05', { settings: { mode: 'programmer', base: 10 } }],
      ['5+3', 'neg', '-8', { settings: { mode: 'programmer', base: 10 } }],
      ['5+3', 'neg', 'FFFFFFFFFFFFFFF8'],
      ['5+3', 'neg', 'F8', { settings: { mode: 'programmer', base: 16, word: 'byte' } }],
      ['12 AND ', 'bs', '12'],
      ['NOT ', 'bs', ''],
    ],
    { mode: 'programmer', base: 16 },
  );
});

test('programmer mode: digits, operators and refusals', () => {
  const binary = { settings: { mode: 'programmer', base: 2 } };
  checkTable(
    [
      ['', 'd:1 d:0 d:1', '101', binary],
      ['', 'd:2', REFUSED, binary],
      ['', 'd:G', REFUSED],
      ['', 'd:a', REFUSED],
      ['', 'not d:5', 'NOT 5'],
      ['5*', 'op:-', '5-'],
      ['5 MOD ', 'op:/', '5/'],
      ['5', 'op:MOD', '5 MOD '],
      ['5', 'op:>>', '5>>'],
      ['(', 'op:AND', REFUSED],
      ['(', 'op:-', '(-'],
      ['5', 'op:^', REFUSED],
      ['5', 'op:␣mod␣', REFUSED],
      ['FF AND 1E', 'ce', 'FF AND '],
      ['2*(3+4)', 'ce', '2*'],
      ['FF', 'bs', 'F'],
      ['', 'op:+', 'FF+', { progAns: 255n, done: true }],
      ['', 'op:+', '-1+', { progAns: -1n, settings: { mode: 'programmer', base: 10 } }],
    ],
    { mode: 'programmer', base: 16 },
  );
});

test('each kind of mode refuses the actions of the other', () => {
  const realOnly = ['dot', 'fn:sin', 'pre:2^(', 'const:π', 'raw:x', 'post:!', 'wrap:sqrt'].concat([
    'exp',
    'rand',
  ]);
  for (const action of realOnly) {
    setUp({ expr: '5', settings: { mode: 'programmer' } });
    assert.equal(act(action), 'error', action);
    assert.equal(calc.expr, '5', action);
  }
  for (const action of ['not', 'word', 'op:AND', 'op:<<']) {
    setUp({ expr: '5', settings: { mode: 'scientific' } });
    assert.equal(act(action), 'error', action);
    assert.deepEqual([calc.expr, App.S.word], ['5', 'qword'], action);
  }
});

test('outcome words', () => {
  const cases = [
    ['', 'd:1', undefined],
    ['5', 'clr', 'clear'],
    ['5', 'bs', 'clear'],
    ['5', 'ce', 'clear'],
    ['5', 'eq', 'equals'],
    ['5+', 'eq', 'error'],
    ['', 'eq', 'error'],
    ['5', 'rp', 'error'],
    ['5', 'nonsense', 'error'],
    ['5', 'toString', 'error'],
    ['5', '', 'error'],
    ['5', 'neg', undefined],
    ['5', 'angle', undefined],
  ];
  for (const [start, action, outcome] of cases) {
    setUp({ expr: start });
    assert.equal(act(action), outcome, `${start} ${action}`);
  }
  assert.equal(act(undefined), 'error');
  assert.equal(act(7), 'error');
});

test('a refused action changes nothing and does not redraw; others redraw once', () => {
  setUp({ expr: '12.5', error: null });
  assert.equal(act('dot'), 'error');
  assert.deepEqual(viewCalls, []);
  assert.deepEqual([calc.expr, calc.caret], ['12.5', 4]);

  assert.equal(act('d:3'), undefined);
  assert.deepEqual(viewCalls, [['render']]);
});

test('which actions clear the error and the finished flag', () => {
  // [action, programmer, error kept]
  const cases = [
    ['d:5', false, false],
    ['op:+', false, false],
    ['neg', false, false],
    ['lp', false, false],
    ['fn:sin', false, false],
    ['pre:2^(', false, false],
    ['bs', false, false],
    ['rp', false, true],
    ['2nd', false, true],
    ['hyp', false, true],
    ['angle', false, true],
    ['fe', false, true],
    ['neg', true, true],
    ['word', true, true],
    ['d:5', true, false],
  ];
  for (const [action, programmer, kept] of cases) {
    const mode = programmer ? 'programmer' : 'standard';
    setUp({ expr: '(1/0', error: 'divzero', settings: { mode } });
    act(action);
    assert.equal(calc.error, kept ? 'divzero' : null, `${action} in ${mode}`);
  }
  for (const action of ['angle', 'fe', '2nd', 'hyp']) {
    setUp({ expr: '2+3', done: true, ans: 5 });
    act(action);
    assert.equal(calc.done, true, action);
  }
});

test('2nd and hyp toggle and rebuild the keypad', () => {
  for (const [action, flag] of [
    ['2nd', 'second'],
    ['hyp', 'hyp'],
  ]) {
    setUp();
    act(action);
    assert.equal(calc[flag], true);
    assert.deepEqual(viewCalls, [['rebuildKeypad'], ['render']]);
    act(action);
    assert.equal(calc[flag], false);
  }
});

test('angle and notation settings cycle and are saved', () => {
  const angles = [];
  for (let i = 0; i < 3; i++) {
    act('angle');
    angles.push(App.S.angle);
  }
  assert.deepEqual(angles, ['rad', 'grad', 'deg']);
  act('angle');
  assert.equal(stored('settings').angle, 'rad');

  act('fe');
  assert.equal(stored('settings').fe, true);
  act('fe');
  assert.equal(stored('settings').fe, false);
});

test('word size: cycles, wraps the answer, re-evaluates the expression', () => {
  setUp({ expr: '7F+1', done: true, progAns: 128n, settings: { mode: 'programmer', base: 16 } });
  act('word');
  assert.deepEqual(
    [App.S.word, calc.expr, calc.caret, calc.progAns, calc.done],
    ['dword', '80', 2, 128n, true],
  );
  assert.equal(stored('settings').word, 'dword');
  assert.deepEqual(viewCalls, [['rebuildKeypad'], ['render']]);

  const words = [];
  for (let i = 0; i < 4; i++) {
    act('word');
    words.push(App.S.word);
  }
  assert.deepEqual(words, ['word', 'byte', 'qword', 'dword']);

  setUp({ expr: '1FF', progAns: 511n, settings: { mode: 'programmer', base: 16, word: 'word' } });
  act('word');
  assert.deepEqual([calc.expr, calc.progAns], ['FF', -1n]);

  setUp({ expr: 'FF+', error: 'incomplete', settings: { mode: 'programmer', base: 16 } });
  act('word');
  assert.deepEqual([calc.expr, calc.error], ['FF+', 'incomplete']);
});

test('rand inserts a number in [0, 1] with at most ten decimals', () => {
  const random = Math.random;
  const cases = [
    [0, '0'],
    [0.123456789012, '0.123456789'],
    [0.5, '0.5'],
    [0.99999999999, '1'],
    [0.00000000004, '0'],
    [0.0000001, '1E-7'],
  ];
  try {
    for (const [r, text] of cases) {
      Math.random = () => r;
      setUp({ expr: '2*' });
      act('rand');
      assert.equal(calc.expr, `2*${text}`, String(r));
    }
  } finally {
    Math.random = random;
  }
});
