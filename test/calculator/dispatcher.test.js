// Every change of the input goes through `act`: the caret keys, a click on
// the expression, paste, the programmer panel and recalls from both lists
// are actions like the keys, with the dispatcher's rules for what is
// refused, what is redrawn and what happens to the finished flag and the
// error.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, act, calc, setUp, view, viewCalls } from './harness.js';

const { soundFor } = await import('../../calculator/view/press.js');

const PROGRAMMER = { mode: 'programmer', base: 16, word: 'byte' };
const realEntry = { expr: '2+3', result: 5, ts: 1, angle: 'deg', mode: 'standard' };

/** A starting record with a finished calculation or an error, both lists filled. */
function start(record, settings = {}) {
  setUp({ ...record, settings });
  calc.memory.push(4, -2);
  calc.history.push(realEntry);
}

test('arguments the new kinds refuse, and the kinds one kind of mode refuses', () => {
  // [action, settings]
  const cases = [
    ['caret:', {}],
    ['caret:2', {}],
    ['caret:left', {}],
    ['place:-1', {}],
    ['place:4', {}],
    ['place:1.5', {}],
    ['paste:', {}],
    ['recall:2', {}],
    ['recall:-1', {}],
    ['recall:x', {}],
    ['history:1', {}],
    ['history:', {}],
    ['base:16', {}],
    ['bit:0', {}],
    ['base:3', PROGRAMMER],
    ['base:0x10', PROGRAMMER],
    ['base:', PROGRAMMER],
    ['bit:8', PROGRAMMER],
    ['bit:-1', PROGRAMMER],
    ['bit:1e0', PROGRAMMER],
  ];
  for (const [action, settings] of cases) {
    start({ expr: '1+2', error: 'syntax' }, settings);
    assert.equal(act(action), 'error', action);
    assert.deepEqual(
      [calc.expr, calc.caret, calc.done, calc.error, viewCalls],
      ['1+2', 3, false, 'syntax', []],
      action,
    );
  }
});

test('each action redraws once, with the effect it calls for', () => {
  // [action, starting record, settings, hook calls, outcome, actions run before]
  const fromStandard = { ...PROGRAMMER, mode: 'standard' };
  const cases = [
    ['caret:-1', { expr: '12' }, {}, [['render']], undefined],
    ['caret:home', { expr: '12' }, {}, [['render']], undefined],
    ['place:1', { expr: '12' }, {}, [['render']], undefined],
    ['paste:3*4', { expr: '12' }, {}, [['render']], undefined],
    ['recall:1', { expr: '' }, {}, [['render']], undefined],
    ['history:0', { expr: '' }, {}, [['render', true]], undefined],
    ['base:2', { expr: 'F' }, PROGRAMMER, [['rebuildKeypad'], ['render']], undefined],
    ['base:16', { expr: 'F' }, PROGRAMMER, [], 'unchanged'],
    ['bit:7', { expr: '' }, PROGRAMMER, [['render']], undefined],
    ['eq', { expr: '1/0' }, {}, [['render', false, true]], 'error'],
    ['eq', { expr: '1+1' }, {}, [['historyChanged'], ['render', true]], 'equals'],
    // a recall of another mode's entry switches the mode within its own action
    [
      'history:0',
      { expr: 'F' },
      PROGRAMMER,
      [
        ['modeChanged', 'standard'],
        ['render', true],
      ],
    ],
    ['mem:MS', { expr: '7' }, {}, [['memoryChanged']], undefined],
    ['mem:M+', { expr: '7' }, PROGRAMMER, [['memoryChanged']], undefined],
    ['mem:MR', { expr: '' }, {}, [['render']], undefined],
    ['mem:MR', { expr: '' }, {}, [], undefined, ['clearlist:memory']],
    ['mem:M*', { expr: '' }, {}, [], 'error'],
    ['memslot:1:mc', { expr: '' }, {}, [['memoryChanged']], undefined],
    ['memslot:2:mc', { expr: '' }, {}, [], 'error'],
    ['memslot:0:m+', { expr: '1E+308*1.7' }, {}, [], undefined, ['mem:MS']],
    ['clearlist:history', { expr: '' }, {}, [['historyChanged']], undefined],
    ['clearlist:memory', { expr: '' }, {}, [['memoryChanged']], undefined],
    ['clearlist:memory', { expr: '' }, {}, [['memoryChanged']], 'unchanged', ['clearlist:memory']],
    ['clearlist:lists', { expr: '' }, {}, [], 'error'],
    ['undoclear:memory', { expr: '' }, {}, [['memoryChanged']], undefined, ['clearlist:memory']],
    [
      'undoclear:memory',
      { expr: '' },
      {},
      [],
      'unchanged',
      ['clearlist:memory', 'undoclear:memory'],
    ],
    ['mode:scientific', { expr: '1+2' }, {}, [['modeChanged', 'scientific'], ['render']]],
    ['mode:programmer', { expr: '1+2' }, {}, [['modeChanged', 'programmer'], ['render']]],
    ['mode:standard', { expr: 'F' }, fromStandard, [['modeChanged', 'standard'], ['render']]],
    ['mode:graph', { expr: '1+2' }, {}, [], 'error'],
    ['defaults', { expr: '1' }, { angle: 'rad', fe: true }, [['rebuildKeypad'], ['render']]],
  ];
  for (const [action, record, settings, calls, outcome, before = []] of cases) {
    start(record, settings);
    for (const earlier of before) act(earlier);
    viewCalls.length = 0;
    assert.equal(act(action), outcome, `${action} after ${before}`);
    assert.deepEqual(viewCalls, calls, action);
  }
});

test('what the new kinds do to the input, the finished flag and the error', () => {
  // [action, starting record, settings, expression, caret, done, error afterwards]
  const finished = { expr: '7*6', done: true, ans: 42, error: null };
  const failed = { expr: '12+3', caret: 2, error: 'divzero' };
  const cases = [
    ['caret:-1', finished, {}, '7*6', 2, false, null],
    ['caret:+1', failed, {}, '12+3', 3, false, 'divzero'],
    ['caret:home', finished, {}, '7*6', 0, false, null],
    ['caret:end', finished, {}, '7*6', 3, true, null],
    ['caret:end', failed, {}, '12+3', 4, false, 'divzero'],
    ['place:1', finished, {}, '7*6', 1, false, null],
    ['place:0', failed, {}, '12+3', 0, false, 'divzero'],
    ['paste:2^8', finished, {}, '2^8', 3, false, null],
    ['paste:9', failed, {}, '129+3', 3, false, null],
    ['recall:0', finished, {}, '4', 1, false, null],
    ['recall:1', failed, {}, '12*(-2)+3', 7, false, 'divzero'],
    ['history:0', failed, {}, '2+3', 3, true, null],
    ['mode:scientific', failed, {}, '12+3', 2, false, 'divzero'],
    ['mode:programmer', failed, {}, '', 0, false, null],
    ['mode:scientific', { expr: 'F' }, PROGRAMMER, '', 0, false, null],
    ['mem:MS', finished, {}, '7*6', 3, true, null],
    ['clearlist:history', failed, {}, '12+3', 2, false, 'divzero'],
    ['base:2', { expr: 'F+1', error: 'syntax' }, PROGRAMMER, '10000', 5, false, 'syntax'],
    ['base:2', { expr: '', progAns: 3n }, PROGRAMMER, '', 0, false, null],
    ['bit:0', { expr: 'F+', error: 'incomplete' }, PROGRAMMER, '1', 1, false, null],
    ['bit:7', { expr: '', done: true }, PROGRAMMER, '80', 2, false, null],
  ];
  for (const [action, record, settings, expr, caret, done, error] of cases) {
    start(record, settings);
    act(action);
    const label = `${action} on ${JSON.stringify(record, (_k, v) => String(v))}`;
    assert.deepEqual(
      [calc.expr, calc.caret, calc.done, calc.error],
      [expr, caret, done, error],
      label,
    );
  }
});

test('the reset puts the calculator’s settings back and keeps its mode and input', () => {
  start({ expr: '12' }, { ...PROGRAMMER, word: 'word', base: 2 });
  act('defaults');
  const { mode, angle, fe, base, word } = App.S;
  assert.deepEqual(
    [mode, angle, fe, base, word, calc.expr],
    ['programmer', 'deg', false, 10, 'qword', '12'],
  );
});

test('an action started inside another is refused and logged, and the outer one ends as usual', () => {
  start({ expr: '1' });
  const errors = [];
  const { error } = console;
  console.error = (message) => errors.push(message);
  const rebuild = view.rebuildKeypad;
  let inner;
  view.rebuildKeypad = () => {
    inner = act('d:5');
  };
  try {
    assert.equal(act('2nd'), undefined);
  } finally {
    view.rebuildKeypad = rebuild;
    console.error = error;
  }
  assert.deepEqual([inner, calc.expr, calc.second], ['error', '1', true]);
  assert.equal(errors.length, 1);
  assert.equal(act('d:5'), undefined, 'the next action runs');
});

test('the programmer panel: the value becomes the answer, the base and word are settings', () => {
  start({ expr: 'F+1' }, { ...PROGRAMMER, word: 'word' });
  act('base:10');
  assert.deepEqual([calc.expr, calc.progAns, App.S.base], ['16', 16n, 10]);
  act('bit:15');
  assert.deepEqual([calc.expr, calc.progAns], ['-32752', -32752n]);
  act('word');
  assert.deepEqual([calc.expr, calc.progAns, App.S.word], ['16', 16n, 'byte']);
});

test('the sound of each kind of action: soft, silent, or the outcome’s', () => {
  const cases = [
    ['caret:-1', undefined, null],
    ['place:3', undefined, null],
    ['paste:12', undefined, null],
    ['paste:', 'error', 'error'],
    ['base:16', undefined, 'soft'],
    ['base:16', 'unchanged', null],
    ['bit:3', undefined, 'soft'],
    ['recall:0', undefined, 'soft'],
    ['history:0', undefined, 'soft'],
    ['angle', undefined, 'soft'],
    ['fe', undefined, 'soft'],
    ['2nd', undefined, 'fn'],
  ];
  for (const [action, outcome, sound] of cases) {
    assert.equal(soundFor(action, outcome), sound, `${action} ${outcome}`);
  }
});

test('num: a carried double goes in at the caret as a recalled value does; anything else is refused', () => {
  // [starting record, settings, action, expression and caret after (null: refused)]
  const cases = [
    [{ expr: '2*(' }, {}, 'num:1234.5', ['2*(1234.5', 9]],
    [{ expr: '2+3', caret: 2 }, {}, 'num:0.1', ['2+0.13', 5]],
    [{ expr: '7' }, {}, 'num:-2', ['7*(-2)', 6]],
    [{ expr: '2+3', done: true }, {}, 'num:1.6666666666666667', ['1.6666666666666667', 18]],
    [{ expr: '' }, {}, 'num:1e+21', ['1E+21', 5]],
    [{ expr: '' }, {}, 'num:-5e-7', ['(-5E-7)', 7]],
    [{ expr: '' }, PROGRAMMER, 'num:255.9', ['FF', 2]],
    [{ expr: '1' }, {}, 'num:1,5', null],
    [{ expr: '1' }, {}, 'num:Infinity', null],
    [{ expr: '1' }, {}, 'num:1+1', null],
    [{ expr: '1' }, {}, 'num:0x10', null],
  ];
  for (const [record, settings, action, after] of cases) {
    setUp({ ...record, settings });
    const outcome = act(action);
    const label = `${action} on ${JSON.stringify(record)}`;
    if (after === null) {
      assert.equal(outcome, 'error', label);
      assert.equal(calc.expr, record.expr, label);
    } else {
      assert.notEqual(outcome, 'error', label);
      assert.deepEqual([calc.expr, calc.caret], after, label);
    }
  }
});
