import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  App,
  PROGRAMMER_ENTRY,
  act,
  calc,
  modeSwitches,
  setUp,
  stored,
  viewCalls,
} from './harness.js';

const { pushHistory } = await import('../../calculator/model/history-entries.js');
const { resultText } = await import('../../calculator/view/history-list.js');

/** Recalls an entry as a click on the history list does: the action on its index. */
function recallHistory(entry) {
  calc.history.unshift(entry);
  return act('history:0');
}

test('the history keeps the newest 150 entries, newest first', () => {
  for (let i = 1; i <= 151; i++) {
    calc.expr = `${i}+0`;
    calc.caret = calc.expr.length;
    calc.done = false;
    act('eq');
  }
  assert.equal(calc.history.length, 150);
  assert.equal(calc.history[0].expr, '151+0');
  assert.equal(calc.history.at(-1).expr, '2+0');
  assert.equal(stored('history').length, 150);
});

test('pushHistory stores the list and announces the change', () => {
  pushHistory('1+1', 2, { mode: 'standard' });
  pushHistory('2+2', 4, { mode: 'standard' });
  assert.deepEqual(
    stored('history').map((e) => e.expr),
    ['2+2', '1+1'],
  );
  assert.deepEqual(viewCalls, [['historyChanged'], ['historyChanged']]);
});

test('clearing the history empties, stores and announces', () => {
  pushHistory('1+1', 2, { mode: 'standard' });
  const list = calc.history;
  act('clearlist:history');
  assert.deepEqual([calc.history, stored('history')], [[], []]);
  assert.equal(calc.history, list, 'the record keeps its list');
  assert.deepEqual(viewCalls.at(-1), ['historyChanged']);
});

test('an entry with a huge expression stays in the list but is not stored', () => {
  const huge = '1+'.repeat(3000) + '1';
  pushHistory('2+2', 4, { mode: 'standard' });
  pushHistory(huge, 3001, { mode: 'standard' });
  assert.deepEqual(
    calc.history.map((e) => e.result),
    [3001, 4],
  );
  assert.deepEqual(
    stored('history').map((e) => e.expr),
    ['2+2'],
  );
});

test('an undone clear puts the entries back below newer ones, within the limit', () => {
  for (let i = 0; i < 149; i++) pushHistory(`${i}`, i, { mode: 'standard' });
  act('clearlist:history');
  assert.equal(calc.history.length, 0);
  pushHistory('new', 1, { mode: 'standard' });
  pushHistory('newer', 2, { mode: 'standard' });
  act('undoclear:history');
  assert.deepEqual(
    calc.history.slice(0, 3).map((e) => e.expr),
    ['newer', 'new', '148'],
  );
  assert.equal(calc.history.length, 150);
  assert.equal(stored('history').length, 150);
});

const realEntry = (mode, result = 5) => ({
  expr: '2+3',
  result,
  ts: 1,
  angle: 'rad',
  ...(mode && { mode }),
});

test('recall switches the mode only across programmer and real modes', () => {
  // [current mode, entry, mode switched to or null]
  const cases = [
    ['standard', realEntry('scientific'), null],
    ['scientific', realEntry('standard'), null],
    ['standard', PROGRAMMER_ENTRY, 'programmer'],
    ['scientific', PROGRAMMER_ENTRY, 'programmer'],
    ['programmer', realEntry('scientific'), 'scientific'],
    ['programmer', realEntry('standard'), 'standard'],
    ['programmer', realEntry(undefined), 'standard'],
    ['programmer', PROGRAMMER_ENTRY, null],
  ];
  for (const [mode, entry, switched] of cases) {
    setUp({ expr: '7', settings: { mode } });
    recallHistory(entry);
    assert.deepEqual(modeSwitches, switched ? [switched] : [], `${mode} ${entry.mode}`);
    assert.equal(App.S.mode, switched ?? mode);
  }
});

test('recall of a real entry: finished expression, answer not stored, angle kept', () => {
  setUp({ expr: '9', caret: 0, error: 'divzero', ans: 1, settings: { mode: 'standard' } });
  recallHistory(realEntry('scientific', 5));
  assert.deepEqual(
    [calc.expr, calc.caret, calc.done, calc.error, calc.ans],
    ['2+3', 3, true, null, 5],
  );
  assert.equal(App.S.angle, 'deg');
  assert.equal(stored('ans'), undefined);
  assert.deepEqual(viewCalls, [['render', true]]);
  act('op:*');
  assert.equal(calc.expr, '5*');
});

test('recall of a programmer entry restores base, word size and answer', () => {
  setUp({ expr: '12', settings: { mode: 'standard', base: 10, word: 'qword' } });
  recallHistory(PROGRAMMER_ENTRY);
  assert.deepEqual([App.S.mode, App.S.base, App.S.word], ['programmer', 16, 'byte']);
  assert.deepEqual([stored('settings').base, stored('settings').word], [16, 'byte']);
  assert.deepEqual([calc.expr, calc.done, calc.progAns], ['FF', true, -1n]);
  assert.deepEqual(viewCalls, [['modeChanged', 'programmer'], ['rebuildKeypad'], ['render', true]]);
  act('op:+');
  assert.equal(calc.expr, 'FF+');
});

test('resultText: base prefix for programmer entries, formatted value for real ones', () => {
  App.S.lang = 'en';
  const cases = [
    [{ prog: true, base: 16, result: 'FF' }, '0xFF'],
    [{ prog: true, base: 10, result: '255' }, '255'],
    [{ prog: true, base: 8, result: '377' }, '0o377'],
    [{ prog: true, base: 2, result: '1111 1111' }, '0b1111 1111'],
    [{ result: 1234.5 }, App.fmt(1234.5)],
  ];
  for (const [entry, text] of cases) assert.equal(resultText(entry), text);
  App.S.lang = 'nl';
});
