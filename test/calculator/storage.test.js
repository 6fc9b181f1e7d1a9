// Stored answers, history and memory come from local storage, which anything
// may have written. They are repaired at load; what survives never breaks an
// action, and stored text stays plain data (the display escapes it).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, PROGRAMMER_ENTRY, act, calc, loadModel, useStorage } from './harness.js';

/** The calculator record loaded anew from storage holding these raw texts. */
async function loadFrom(items) {
  const prefixed = Object.fromEntries(Object.entries(items).map(([k, v]) => [`tl.${k}`, v]));
  useStorage(prefixed);
  loadModel();
  return calc;
}

/** Recalls an entry as a click on the history list does: the action on its index. */
function recallHistory(entry) {
  calc.history.unshift(entry);
  return act('history:0');
}

const HOSTILE_EXPR = '<img src=x onerror=alert(1)>';
const real = { expr: '1+1', result: 2, ts: 1, angle: 'deg', mode: 'standard' };

test('a stored history that is not a list loads as an empty list', async () => {
  for (const text of ['{"expr":"1"}', '"history"', '42', 'null', 'not json', '[', '']) {
    const loaded = await loadFrom({ history: text });
    assert.deepEqual(loaded.history, [], text);
  }
});

test('history entries of the wrong shape are skipped, good ones kept in order', async () => {
  const entries = [
    null,
    'text',
    5,
    [],
    {},
    real,
    { ...real, expr: 7 },
    { ...real, result: '2' },
    { ...real, result: null },
    { result: 2 },
    { ...PROGRAMMER_ENTRY, raw: undefined },
    { ...PROGRAMMER_ENTRY, raw: '12abc' },
    { ...PROGRAMMER_ENTRY, raw: '1'.repeat(400) },
    { ...PROGRAMMER_ENTRY, base: 3 },
    { ...PROGRAMMER_ENTRY, word: 'nibble' },
    { ...PROGRAMMER_ENTRY, result: 255 },
    PROGRAMMER_ENTRY,
    { ...real, expr: HOSTILE_EXPR },
  ];
  const loaded = await loadFrom({ history: JSON.stringify(entries) });
  assert.deepEqual(loaded.history, [real, PROGRAMMER_ENTRY, { ...real, expr: HOSTILE_EXPR }]);
});

test('a stored history longer than the limit is cut to the newest 150', async () => {
  const entries = Array.from({ length: 200 }, (_, i) => ({ ...real, expr: `${i}` }));
  const loaded = await loadFrom({ history: JSON.stringify(entries) });
  assert.equal(loaded.history.length, 150);
  assert.equal(loaded.history.at(-1).expr, '149');
});

test('memory keeps only finite numbers; a non-list is empty', async () => {
  const cases = [
    ['[1, "2", null, {}, [3], true, 1e999, -1e999, 4.5]', [1, 4.5]],
    ['"5"', []],
    ['{"0": 1}', []],
    ['nope', []],
  ];
  for (const [text, memory] of cases) {
    const loaded = await loadFrom({ memory: text });
    assert.deepEqual(loaded.memory, memory, text);
  }
});

test('the stored answer must be a finite number', async () => {
  const cases = [
    ['7.5', 7.5],
    ['"12"', 0],
    ['1e999', 0],
    ['null', 0],
    ['[3]', 0],
    ['x', 0],
  ];
  for (const [text, ans] of cases) {
    const loaded = await loadFrom({ ans: text });
    assert.equal(loaded.ans, ans, text);
  }
});

test('a stored base, word size or angle unit outside its values is repaired', async () => {
  // [stored settings, settings once the calculator has loaded]
  const cases = [
    [{ base: 3 }, { base: 10 }],
    [{ base: 0 }, { base: 10 }],
    [
      { base: 2, word: 'nibble' },
      { base: 2, word: 'qword' },
    ],
    [{ angle: 'turn' }, { angle: 'deg' }],
    [
      { base: 8, word: 'byte', angle: 'grad' },
      { base: 8, word: 'byte', angle: 'grad' },
    ],
  ];
  const saved = { ...App.S };
  try {
    for (const [stored, repaired] of cases) {
      Object.assign(App.S, { base: 16, word: 'dword', angle: 'rad' }, stored);
      await loadFrom({});
      const { base, word, angle } = App.S;
      assert.deepEqual(
        { base, word, angle },
        { base: 16, word: 'dword', angle: 'rad', ...repaired },
      );
    }
  } finally {
    Object.assign(App.S, saved);
  }
});

test('storage that throws on every access gives the empty defaults', async () => {
  const failing = {
    getItem() {
      throw new Error('denied');
    },
  };
  Object.defineProperty(globalThis, 'localStorage', { value: failing, configurable: true });
  loadModel();
  assert.deepEqual([calc.ans, calc.history, calc.memory], [0, [], []]);
});

test('a stored expression holding markup is kept as plain text through recall and equals', () => {
  useStorage();
  recallHistory({ ...real, expr: HOSTILE_EXPR });
  assert.deepEqual([calc.expr, calc.done], [HOSTILE_EXPR, true]);
  act('bs');
  act('raw:' + HOSTILE_EXPR);
  assert.equal(calc.expr, HOSTILE_EXPR);
  assert.equal(act('eq'), 'error');
  assert.equal(calc.error, 'syntax');
});

test('actions keep working when storage writes fail', () => {
  const full = {
    getItem: () => null,
    setItem() {
      throw new Error('quota exceeded');
    },
  };
  Object.defineProperty(globalThis, 'localStorage', { value: full, configurable: true });
  const warn = console.warn;
  console.warn = () => {};
  try {
    calc.expr = '2+3';
    calc.caret = 3;
    assert.equal(act('eq'), 'equals');
    act('mem:MS');
    assert.deepEqual([calc.ans, calc.history.length, calc.memory], [5, 1, [5]]);
  } finally {
    console.warn = warn;
  }
});
