import { test } from 'node:test';
import assert from 'node:assert/strict';
import { act, setUp } from './harness.js';
import {
  digitFitsBase,
  labelText,
  layoutFor,
  programmerLayout,
  scientificLayout,
  standardLayout,
} from '../../calculator/view/keypad-layouts.js';
import { soundFor } from '../../calculator/view/press.js';

const TOGGLES = [
  { second: false, hyp: false },
  { second: true, hyp: false },
  { second: false, hyp: true },
  { second: true, hyp: true },
];

const LAYOUTS = [
  ['standard', standardLayout({ dec: ',' })],
  ...TOGGLES.map((t) => ['scientific', scientificLayout({ ...t, dec: '.' })]),
  ['programmer', programmerLayout({ word: 'byte' })],
];

const row = (layout, r) => {
  const rows = [];
  let cells = [];
  for (const key of layout.keys) {
    cells.push(key);
    const width = cells.reduce((n, k) => n + (k.style.includes('span2') ? 2 : 1), 0);
    if (width === layout.cols) {
      rows.push(cells);
      cells = [];
    }
  }
  return rows[r - 1];
};

const labels = (keys) => keys.map((k) => labelText(k.label));
const actions = (keys) => keys.map((k) => k.action);

test('every layout fills its grid exactly, row by row', () => {
  for (const [mode, layout] of LAYOUTS) {
    for (let r = 1; r <= layout.rows; r++) assert.ok(row(layout, r), `${mode} row ${r}`);
    assert.equal(row(layout, layout.rows + 1), undefined, mode);
  }
});

test('every key is an action the model carries out in its mode', () => {
  for (const [mode, layout] of LAYOUTS) {
    for (const key of layout.keys) {
      // "(9" leaves room for every key: an operand, an open bracket, a digit.
      setUp({ expr: '(9', settings: { mode, base: 16 } });
      assert.notEqual(act(key.action), 'error', `${mode}: ${key.action}`);
    }
  }
});

test('the standard layout, row by row', () => {
  const layout = standardLayout({ dec: ',' });
  assert.deepEqual([layout.cols, layout.rows], [4, 6]);
  assert.deepEqual(labels(row(layout, 1)), ['%', 'CE', 'C', '⌫']);
  assert.deepEqual(actions(row(layout, 2)), ['wrap:inv', 'post:²', 'wrap:sqrt', 'op:/']);
  assert.deepEqual(labels(row(layout, 2)), ['¹/ₓ', 'x²', '√x', '÷']);
  assert.deepEqual(actions(row(layout, 3)), ['d:7', 'd:8', 'd:9', 'op:*']);
  assert.deepEqual(labels(row(layout, 6)), ['±', '0', ',', '=']);
  assert.deepEqual(actions(row(layout, 6)), ['neg', 'd:0', 'dot', 'eq']);
  assert.deepEqual(
    row(layout, 6).map((k) => k.style),
    ['digit', 'digit', 'digit', 'equals'],
  );
  assert.equal(labelText(standardLayout({ dec: '.' }).keys.at(-2).label), '.');
});

test('scientific: the trigonometric keys follow both toggles', () => {
  const cases = [
    [TOGGLES[0], ['sin', 'cos', 'tan'], ['fn:sin', 'fn:cos', 'fn:tan']],
    [TOGGLES[2], ['sinh', 'cosh', 'tanh'], ['fn:sinh', 'fn:cosh', 'fn:tanh']],
    [TOGGLES[1], ['sin⁻¹', 'cos⁻¹', 'tan⁻¹'], ['fn:asin', 'fn:acos', 'fn:atan']],
    [TOGGLES[3], ['sinh⁻¹', 'cosh⁻¹', 'tanh⁻¹'], ['fn:asinh', 'fn:acosh', 'fn:atanh']],
  ];
  for (const [toggles, names, acts] of cases) {
    const trig = row(scientificLayout(toggles), 1).slice(1, 4);
    assert.deepEqual(labels(trig), names);
    assert.deepEqual(actions(trig), acts);
  }
});

test('scientific: 2nd swaps exactly nine keys besides the trigonometric ones', () => {
  const normal = scientificLayout(TOGGLES[0]).keys;
  const second = scientificLayout(TOGGLES[1]).keys;
  const swapped = normal
    .map((k, i) => [k, second[i]])
    .filter(([a, b], i) => a.action !== b.action && ![1, 2, 3].includes(i))
    .map(([a, b]) => [labelText(a.label), a.action, labelText(b.label), b.action]);
  assert.deepEqual(swapped, [
    ['π', 'const:π', 'φ', 'const:φ'],
    ['e', 'const:e', 'rand', 'rand'],
    ['x²', 'post:²', 'x³', 'post:³'],
    ['|x|', 'fn:abs', '⌊x⌋', 'fn:floor'],
    ['√x', 'fn:sqrt', '∛x', 'fn:cbrt'],
    ['xʸ', 'op:^', 'ʸ√x', 'pre:^(1/'],
    ['10ˣ', 'pre:10^(', '2ˣ', 'pre:2^('],
    ['log', 'fn:log', 'log₂', 'fn:log2'],
    ['ln', 'fn:ln', 'eˣ', 'fn:exp'],
  ]);
});

test('scientific: the toggles carry "on" while active, with their tooltips', () => {
  const first = (t) => row(scientificLayout(t), 1);
  assert.deepEqual(
    first(TOGGLES[0]).map((k) => [k.style, k.tip]),
    [
      ['fn small', 'second'],
      ['fn', undefined],
      ['fn', undefined],
      ['fn', undefined],
      ['fn small', 'hyp'],
    ],
  );
  assert.equal(first(TOGGLES[1])[0].style, 'fn small on');
  assert.equal(first(TOGGLES[2])[4].style, 'fn small on');
  assert.deepEqual(labels(row(scientificLayout(TOGGLES[0]), 3)), [
    'x²',
    '¹/ₓ',
    '|x|',
    'exp',
    'mod',
  ]);
  assert.equal(row(scientificLayout(TOGGLES[0]), 3)[4].action, 'op: mod ');
});

test('the programmer layout: words, digits A to F, the wide last row', () => {
  const layout = programmerLayout({ word: 'dword' });
  assert.deepEqual([layout.cols, layout.rows], [6, 7]);
  assert.deepEqual(labels(row(layout, 1)), ['AND', 'OR', 'XOR', 'NOT', '<<', '>>']);
  assert.deepEqual(actions(row(layout, 2)), ['op:NAND', 'op:NOR', 'op:ROL', 'op:ROR', 'clr', 'bs']);
  assert.deepEqual(labels(row(layout, 2)).slice(4), ['AC', '⌫']);
  assert.deepEqual(actions(row(layout, 3)), ['d:A', 'd:B', 'lp', 'rp', 'op:MOD', 'op:/']);
  assert.deepEqual(actions(row(layout, 6)), ['neg', 'ce', 'd:1', 'd:2', 'd:3', 'op:+']);
  assert.equal(row(layout, 6)[0].style, 'fn');
  assert.deepEqual(
    row(layout, 7).map((k) => [labelText(k.label), k.action, k.style, k.tip]),
    [
      ['DWORD', 'word', 'fn small span2', 'word'],
      ['0', 'd:0', 'digit span2', undefined],
      ['=', 'eq', 'equals span2', undefined],
    ],
  );
});

test('any mode without a keypad of its own shows the standard one', () => {
  for (const mode of ['graph', 'convert', 'settings']) {
    assert.deepEqual(layoutFor(mode, { dec: ',' }), standardLayout({ dec: ',' }));
  }
});

test('digit keys that fit each base', () => {
  const hexDigits = [...'0123456789ABCDEF'].map((d) => `d:${d}`);
  const enabled = (base) => hexDigits.filter((a) => digitFitsBase(a, base)).join(' ');
  assert.equal(enabled(16), hexDigits.join(' '));
  assert.equal(enabled(10), 'd:0 d:1 d:2 d:3 d:4 d:5 d:6 d:7 d:8 d:9');
  assert.equal(enabled(8), 'd:0 d:1 d:2 d:3 d:4 d:5 d:6 d:7');
  assert.equal(enabled(2), 'd:0 d:1');
  assert.ok(digitFitsBase('op:AND', 2), 'other keys are never disabled');
});

test('the sound of a press follows the action, and the error beats all', () => {
  const cases = [
    ['eq', 'equals', 'equals'],
    ['clr', 'clear', 'clear'],
    ['ce', 'clear', 'clear'],
    ['bs', 'clear', 'clear'],
    ['dot', undefined, 'digit'],
    ['d:7', undefined, 'digit'],
    ['op:+', undefined, 'op'],
    ['op: mod ', undefined, 'op'],
    ['fn:sin', undefined, 'fn'],
    ['2nd', undefined, 'fn'],
    ['neg', undefined, 'fn'],
    ['word', undefined, 'fn'],
    ['rp', 'error', 'error'],
    ['eq', 'error', 'error'],
  ];
  for (const [action, outcome, sound] of cases) {
    assert.equal(soundFor(action, outcome), sound, `${action} ${outcome}`);
  }
});
