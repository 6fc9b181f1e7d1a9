import { test } from 'node:test';
import assert from 'node:assert/strict';
import { act, calc, setUp, viewCalls } from './harness.js';
import { keyAction, normalizePaste } from '../../calculator/view/calculator-keys.js';
import { evaluatorText } from '../../shell/numbers.js';

const pasteOptions = (programmer, dec) => ({
  programmer,
  evaluatorText: (text) => evaluatorText(text, dec),
});

const moveCaret = (direction) => act(direction < 0 ? 'caret:-1' : 'caret:+1');

const MODES = ['standard', 'scientific', 'programmer'];

test('the key table, per mode (standard · scientific · programmer)', () => {
  const cases = [
    ['7', 'd:7', 'd:7', 'd:7'],
    ['0', 'd:0', 'd:0', 'd:0'],
    ['a', null, 'raw:a', 'd:A'],
    ['F', null, 'raw:F', 'd:F'],
    ['g', null, 'raw:g', null],
    ['.', 'dot', 'dot', null],
    [',', 'dot', 'dot', null],
    ['+', 'op:+', 'op:+', 'op:+'],
    ['-', 'op:-', 'op:-', 'op:-'],
    ['*', 'op:*', 'op:*', 'op:*'],
    ['x', 'op:*', 'raw:x', null],
    ['X', null, 'raw:X', null],
    ['/', 'op:/', 'op:/', 'op:/'],
    ['^', 'op:^', 'op:^', null],
    ['(', 'lp', 'lp', 'lp'],
    [')', 'rp', 'rp', 'rp'],
    ['%', 'post:%', 'post:%', 'op:MOD'],
    ['!', 'post:!', 'post:!', null],
    ['&', null, null, 'op:AND'],
    ['|', null, null, 'op:OR'],
    ['~', null, null, 'not'],
    ['<', null, null, 'op:<<'],
    ['>', null, null, 'op:>>'],
    ['Enter', 'eq', 'eq', 'eq'],
    ['=', 'eq', 'eq', 'eq'],
    ['Backspace', 'bs', 'bs', 'bs'],
    ['Delete', 'ce', 'ce', 'ce'],
    ['Escape', 'clr', 'clr', 'clr'],
    ['F9', 'neg', 'neg', 'neg'],
    ['@', 'wrap:sqrt', 'fn:sqrt', null],
    ['q', 'post:²', 'raw:q', null],
    ['r', 'wrap:inv', 'raw:r', null],
    ['p', 'const:π', 'raw:p', null],
    ['e', null, 'raw:e', 'd:E'],
    ['π', null, 'raw:π', null],
    ['Tab', null, null, null],
    ['ArrowUp', null, null, null],
    ['Shift', null, null, null],
    ['Dead', null, null, null],
    ['ä', null, null, null],
    ['F1', null, null, null],
  ];
  for (const [key, ...expected] of cases) {
    assert.deepEqual(
      MODES.map((mode) => keyAction(key, mode)),
      expected,
      JSON.stringify(key),
    );
  }
});

test('the caret keys are actions in every calculator mode', () => {
  const cases = [
    ['ArrowLeft', 'caret:-1'],
    ['ArrowRight', 'caret:+1'],
    ['Home', 'caret:home'],
    ['End', 'caret:end'],
  ];
  for (const [key, action] of cases) {
    assert.deepEqual(
      MODES.map((mode) => keyAction(key, mode)),
      [action, action, action],
      key,
    );
  }
});

test('pasted text is normalised for the mode and the decimal separator', () => {
  const real = (dec) => (text) => normalizePaste(text, pasteOptions(false, dec));
  const programmer = (text) => normalizePaste(text, pasteOptions(true, ','));
  const cases = [
    [real(','), '1.234,5', '1234.5'],
    [real(','), '1.234.567,89', '1234567.89'],
    [real(','), '1.5', '1.5'], // no comma: the point is a decimal point
    [real(','), '1.2345,5', '1.2345.5'], // four digits: no group, left to the evaluator
    [real(','), '2,5 × 1.000', '2.5*1000'],
    [real('.'), '1,234.5', '1234.5'],
    [real('.'), '1,234,567', '1234567'],
    [real('.'), '1,5', '1,5'], // not a group: the evaluator judges it
    [real('.'), '3 × 4', '3*4'],
    [real('.'), ' 12 ÷ 4 − 1 ', '12/4-1'],
    [real('.'), '√9', 'sqrt9'],
    [real('.'), '√(16)+2²', 'sqrt(16)+2²'],
    [real('.'), '2π·r', '2πr'],
    [real('.'), '<b>1</b>+<i>2</i>', 'b1/b+i2/i'],
    [real('.'), '€ 12,50', '12,50'],
    [real('.'), '\t\n ', ''],
    [real('.'), '"“”', ''],
    [programmer, '0xff', 'FF'],
    [programmer, '0XfF  and\n0f', 'FF AND 0F'],
    [programmer, 'dead beef', 'DEAD BEEF'],
    [programmer, '3 × 4 − 1', '3 * 4 - 1'],
    [programmer, ' 0x ', ''],
  ];
  for (const [normalize, text, expected] of cases) {
    assert.equal(normalize(text), expected, JSON.stringify(text));
  }
});

test('a megabyte of text goes through in one pass', () => {
  const digits = '1.234,5+'.repeat(131072);
  const clean = normalizePaste(digits, pasteOptions(false, ','));
  assert.equal(clean, '1234.5+'.repeat(131072));
  const markup = '<div class="x">  9 </div>\n'.repeat(40000);
  assert.equal(
    normalizePaste(markup, pasteOptions(true, '.')).length,
    markup.trim().replace(/\s+/g, ' ').length,
  );
});

test('moving the caret steps over numbers by character and tokens whole', () => {
  setUp({ expr: '12+sin(30)', caret: 10 });
  const stops = [];
  for (let i = 0; i < 7; i++) {
    moveCaret(-1);
    stops.push(calc.caret);
  }
  assert.deepEqual(stops, [9, 8, 7, 3, 2, 1, 0]);
  moveCaret(-1);
  assert.equal(calc.caret, 0, 'stays at the start');
  const forward = [];
  for (let i = 0; i < 8; i++) {
    moveCaret(1);
    forward.push(calc.caret);
  }
  assert.deepEqual(forward, [1, 2, 3, 7, 8, 9, 10, 10]);
  assert.ok(viewCalls.every(([hook]) => hook === 'render'));
  assert.equal(viewCalls.length, 16, 'every step redraws');
});

test('the caret leaves a finished calculation editable, at its end', () => {
  setUp({ expr: '2+34', caret: 0, done: true });
  moveCaret(-1);
  assert.deepEqual([calc.done, calc.caret], [false, 3]);
  setUp({ expr: 'FF AND 1', caret: 8, done: true, settings: { mode: 'programmer' } });
  moveCaret(-1);
  assert.equal(calc.caret, 7);
  moveCaret(-1);
  assert.equal(calc.caret, 2, 'a word operator with its spaces goes as one');
});
