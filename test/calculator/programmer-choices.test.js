// The programmer mode's unsigned reading and floating-point pattern, as the
// input model meets them: typing, equals and its history entry, recall, the
// sign and word-size keys, memory, and the switches themselves.
import { beforeEach, describe, test } from 'node:test';
import assert from 'node:assert/strict';
import {
  App,
  PROGRAMMER_ENTRY,
  act,
  calc,
  loadModel,
  run,
  setUp,
  storage,
  stored,
  useStorage,
  viewCalls,
} from './harness.js';

const { progOptions, setProgOption } = await import('../../calculator/model/programmer-options.js');
const { ieeeArgument } = await import('../../calculator/model/programmer-reading-actions.js');

function programmer(settings, record = {}) {
  setUp({ settings: { mode: 'programmer', ...settings }, ...record });
}

beforeEach(() => {
  setProgOption('unsigned', false);
  setProgOption('float', false);
});

describe('typing and equals in the unsigned reading', () => {
  test('a byte of 200 stays 200 and its history entry is marked', () => {
    programmer({ word: 'byte' });
    setProgOption('unsigned', true);
    run('d:2 d:0 d:0 eq');
    assert.equal(calc.progAns, 200n);
    assert.deepEqual(
      { ...calc.history[0], ts: 0 },
      {
        expr: '200',
        result: '200',
        ts: 0,
        angle: 'deg',
        prog: true,
        base: 10,
        word: 'byte',
        raw: '200',
        unsigned: true,
      },
    );
  });

  test('the signed reading makes the same entry as before, unmarked', () => {
    programmer({ word: 'byte' });
    run('d:2 d:0 d:0 eq');
    assert.equal(calc.progAns, -56n);
    assert.equal(calc.history[0].result, '-56');
    assert.equal(calc.history[0].raw, '-56');
    assert.equal('unsigned' in calc.history[0], false);
  });

  test('division, MOD and >> are unsigned; the sign key negates within the word', () => {
    // [word, keys, expression, answer]
    for (const [word, keys, expr, answer] of [
      ['byte', 'd:8 neg op:/ d:3 eq', '248/3', 82n],
      ['word', 'd:8 neg op:MOD d:3 eq', '65528 MOD 3', 2n],
      ['dword', 'd:8 neg op:>> d:1 eq', '4294967288>>1', 2147483644n],
      ['byte', 'd:1 neg', '255', 0n],
    ]) {
      programmer({ word });
      setProgOption('unsigned', true);
      run(keys);
      assert.equal(calc.expr, expr, keys);
      assert.equal(calc.progAns, answer, keys);
    }
  });

  test('the word-size key wraps the answer into the smaller word, unsigned', () => {
    programmer({ word: 'dword' });
    setProgOption('unsigned', true);
    run('d:9 neg eq word');
    assert.equal(App.S.word, 'word');
    assert.equal(calc.progAns, 65527n);
  });

  test('memory takes the value as the unsigned reading shows it', () => {
    programmer({ word: 'byte', base: 16 });
    setProgOption('unsigned', true);
    run('d:F d:F');
    act('mem:MS');
    assert.deepEqual(calc.memory, [255n]);
  });
});

describe('switching the reading', () => {
  test('a typed expression becomes the same pattern in the new reading, and back', () => {
    programmer({ word: 'byte' }, { expr: '-8/3' });
    assert.equal(run('unsigned'), undefined);
    assert.deepEqual([calc.expr, calc.caret, calc.progAns], ['254', 3, 254n]);
    assert.deepEqual(stored('prog'), { unsigned: true, float: false });
    run('unsigned');
    assert.deepEqual([calc.expr, calc.progAns], ['-2', -2n]);
    assert.deepEqual(viewCalls, [['render'], ['render']]);
  });

  test('an empty expression stays empty; a finished one gives way to its value', () => {
    programmer({ word: 'word' }, { progAns: -1n });
    run('unsigned');
    assert.deepEqual([calc.expr, calc.progAns], ['', 65535n]);
    setProgOption('unsigned', false);
    programmer({ word: 'word', base: 16 }, { expr: '0-1', done: true, progAns: -1n });
    run('unsigned');
    assert.deepEqual([calc.expr, calc.done, calc.progAns], ['FFFF', false, 65535n]);
  });

  test('the switches belong to the programmer mode alone', () => {
    setUp({ expr: '5' });
    assert.equal(run('unsigned'), 'error');
    assert.equal(run('float'), 'error');
    assert.equal(run('ieee:1'), 'error');
    assert.deepEqual(
      [calc.expr, progOptions(), viewCalls],
      ['5', { unsigned: false, float: false }, []],
    );
  });
});

describe('history recall restores the reading', () => {
  test('an unsigned entry turns the unsigned reading on, a signed one off', () => {
    programmer({});
    calc.history.push(
      { ...PROGRAMMER_ENTRY, result: '255', base: 10, raw: '255', unsigned: true },
      PROGRAMMER_ENTRY,
    );
    run('history:0');
    assert.equal(progOptions().unsigned, true);
    assert.equal(calc.progAns, 255n);
    assert.deepEqual(stored('prog'), { unsigned: true, float: false });
    run('history:1');
    assert.equal(progOptions().unsigned, false);
    assert.equal(calc.progAns, -1n);
  });

  test('an entry with a stored mark other than true reads signed', () => {
    programmer({});
    setProgOption('unsigned', true);
    calc.history.push({ ...PROGRAMMER_ENTRY, unsigned: 'yes' });
    run('history:0');
    assert.equal(progOptions().unsigned, false);
    assert.equal(calc.progAns, -1n);
  });
});

describe('the floating-point view', () => {
  test('a real number becomes the pattern of its word size, in the current base', () => {
    // [word, base, unsigned, number, expression]
    for (const [word, base, unsigned, x, expr] of [
      ['word', 16, false, 65504, '7BFF'],
      ['word', 10, false, -2.5, '-16128'],
      ['word', 10, true, -2.5, '49408'],
      ['dword', 16, false, 0.1, '3DCCCCCD'],
      ['qword', 16, false, -0, '8000000000000000'],
      ['qword', 2, false, Infinity, '1'.repeat(11) + '0'.repeat(52)],
    ]) {
      programmer({ word, base }, { expr: '1+', error: 'syntax' });
      setProgOption('unsigned', unsigned);
      assert.equal(run(`ieee:${ieeeArgument(x)}`), undefined);
      assert.deepEqual([calc.expr, calc.done, calc.error], [expr, false, null], `${x} ${word}`);
    }
  });

  test('a byte has no floating-point view and takes no number', () => {
    programmer({ word: 'byte' }, { expr: '5' });
    assert.equal(run('float'), 'error');
    assert.equal(run('ieee:1'), 'error');
    assert.deepEqual([calc.expr, progOptions().float, viewCalls], ['5', false, []]);
  });

  test('a number argument that is no JavaScript numeral is refused', () => {
    programmer({ word: 'dword' }, { expr: '5' });
    for (const arg of ['', 'abc', '1+1', '0x10', ' 1', 'inf']) {
      assert.equal(run(`ieee:${arg}`), 'error', arg);
    }
    assert.deepEqual([calc.expr, viewCalls], ['5', []]);
  });

  test('the view switch is stored and leaves the input alone', () => {
    programmer({ word: 'dword' }, { expr: '12' });
    assert.equal(run('float'), undefined);
    assert.deepEqual(stored('prog'), { unsigned: false, float: true });
    assert.equal(calc.expr, '12');
    run('float');
    assert.deepEqual(stored('prog'), { unsigned: false, float: false });
  });
});

test('a stored tl.prog is repaired at load: anything but true is off', (t) => {
  t.after(() => {
    Object.defineProperty(globalThis, 'localStorage', { value: storage });
    loadModel();
  });
  for (const [text, unsigned, float] of [
    ['{"unsigned":true,"float":true}', true, true],
    ['{"unsigned":true}', true, false],
    ['{"unsigned":"true","float":1}', false, false],
    ['[true,true]', false, false],
    ['null', false, false],
    ['not json', false, false],
    ['"unsigned"', false, false],
  ]) {
    useStorage({ 'tl.prog': text });
    loadModel();
    assert.deepEqual({ ...progOptions() }, { unsigned, float }, text);
  }
});

test('the number field reads numerals, words for the specials, and signs of zero', async () => {
  const { readReal } = await import('../../calculator/view/programmer-float-field.js');
  // [decimal separator, typed, value]
  for (const [decimal, text, value] of [
    ['.', '-2.5', -2.5],
    [',', '-2,5', -2.5],
    ['.', '1e-9', 1e-9],
    ['.', '6E-8', 6e-8],
    [',', '1,5e3', 1500],
    ['.', '-0', -0],
    ['.', '−0.0', -0],
    ['.', '0', 0],
    ['.', ' inf ', Infinity],
    ['.', '−∞', -Infinity],
    ['.', '-Infinity', -Infinity],
    ['.', 'NaN', NaN],
    ['.', '12abc', null],
    ['.', '', null],
  ]) {
    setUp({ settings: { decimal } });
    assert.equal(Object.is(readReal(text), value), true, `${text} → ${readReal(text)}`);
  }
});

// A word above 2^53 does not fit a double: memory, history and the answer
// keep it whole, also through storage.
test('words are kept exactly: memory, recall, history and answer, at every size and reading', () => {
  const cases = [
    ['qword', false, '7FFFFFFFFFFFFFFF', 2n ** 63n - 1n],
    ['qword', false, '8000000000000001', 1n - 2n ** 63n],
    ['qword', true, 'FFFFFFFFFFFFFFFF', 2n ** 64n - 1n],
    ['dword', false, '80000001', 1n - 2n ** 31n],
    ['dword', true, 'FFFFFFFF', 2n ** 32n - 1n],
    ['word', false, '7FFF', 32767n],
    ['byte', true, '81', 129n],
  ];
  for (const [word, unsigned, hex, value] of cases) {
    const label = `${hex} ${word}${unsigned ? ' unsigned' : ''}`;
    programmer({ word, base: 16 }, { expr: hex });
    setProgOption('unsigned', unsigned);
    run('eq');
    act('mem:MS');
    loadModel(); // memory and history back from storage
    assert.deepEqual(calc.memory, [value], label);
    run('clr');
    act('mem:MR');
    assert.equal(calc.expr, hex, label);
    run('eq');
    assert.equal(calc.progAns, value, label);
    calc.progAns = 0n;
    run('history:1');
    assert.equal(calc.progAns, value, label);
  }
});

test('programmer M+ and M- work on the word and wrap; a real mode recalls its double', () => {
  programmer({ word: 'qword', base: 16 }, { expr: '7FFFFFFFFFFFFFFF' });
  act('mem:MS');
  run('clr d:1');
  act('mem:M+');
  assert.deepEqual(calc.memory, [-(2n ** 63n)]);
  act('mem:M-');
  assert.deepEqual(calc.memory, [2n ** 63n - 1n]);
  App.S.mode = 'standard';
  run('clr');
  act('mem:MR');
  assert.equal(calc.expr, '9223372036854776000');
});
