// "Copy all": the history as tab-separated lines a spreadsheet of the same
// language reads back.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  guardFormula,
  historyCsv,
  historyText,
} from '../../calculator/view/history-export-text.js';

const prefixOf = (base) => ({ 16: '0x', 8: '0o', 2: '0b' })[base] ?? '';
const real = (expr, result) => ({ expr, result, ts: 1, angle: 'deg', mode: 'standard' });
const ENTRIES = [
  real('0.1+0.2', 0.3),
  real('1/3', 0.333333333333333),
  real('-2*1500.5', -3001),
  real('1.5E-7*max(1,2)', 3e-7),
  real('+5\t=1', 5),
  real('@x', 1234567.25),
  { expr: 'FF', result: 'FF', ts: 1, angle: 'deg', prog: true, base: 16, word: 'byte', raw: '-1' },
];

test('one line per entry, expression and result split by a tab, in either separator', () => {
  const cases = [
    [
      '.',
      [
        '0.1+0.2\t0.3',
        '1÷3\t0.333333333333333',
        "'−2×1500.5\t-3001",
        '1.5E−7×max(1,2)\t3E-7',
        "'+5 =1\t5",
        "'@x\t1234567.25",
        'FF\t0xFF',
      ],
    ],
    [
      ',',
      [
        '0,1+0,2\t0,3',
        '1÷3\t0,333333333333333',
        "'−2×1500,5\t-3001",
        '1,5E−7×max(1;2)\t3E-7',
        "'+5 =1\t5",
        "'@x\t1234567,25",
        'FF\t0xFF',
      ],
    ],
  ];
  for (const [dec, lines] of cases) {
    assert.deepEqual(historyText(ENTRIES, dec, prefixOf).split('\n'), lines, dec);
  }
  assert.equal(historyText([], ',', prefixOf), '');
});

test('"Save as CSV": one line per entry, fields split and quoted for the separator in force', () => {
  const entries = [
    ...ENTRIES,
    real('2+ 3', 5),
    real(' 1', 1),
    { ...real('a"b\nc', -0.5) },
    { expr: '5', result: '-5', ts: 1, angle: 'deg', prog: true, base: 10, word: 'byte', raw: '-5' },
    {
      expr: '1',
      result: '=1+1',
      ts: 1,
      angle: 'deg',
      prog: true,
      base: 10,
      word: 'byte',
      raw: '1',
    },
    { expr: '1', result: '@A1', ts: 1, angle: 'deg', prog: true, base: 10, word: 'byte', raw: '1' },
  ];
  const cases = [
    [
      '.',
      [
        '0.1+0.2,0.3',
        '1÷3,0.333333333333333',
        "'−2×1500.5,-3001",
        '"1.5E−7×max(1,2)",3E-7',
        "'+5 =1,5",
        "'@x,1234567.25",
        'FF,0xFF',
        '2+ 3,5',
        '1,1',
        '"a""b c",-0.5',
        '5,-5',
        "1,'=1+1",
        "1,'@A1",
      ],
    ],
    [
      ',',
      [
        '0,1+0,2;0,3',
        '1÷3;0,333333333333333',
        "'−2×1500,5;-3001",
        '"1,5E−7×max(1;2)";3E-7',
        "'+5 =1;5",
        "'@x;1234567,25",
        'FF;0xFF',
        '2+ 3;5',
        '1;1',
        '"a""b c";-0,5',
        '5;-5',
        "1;'=1+1",
        "1;'@A1",
      ],
    ],
  ];
  for (const [dec, lines] of cases) {
    const csv = historyCsv(entries, dec, prefixOf);
    assert.ok(csv.endsWith('\r\n'), dec);
    assert.deepEqual(csv.split('\r\n').slice(0, -1), lines, dec);
  }
  assert.equal(historyCsv([], '.', prefixOf), '');
});

test('a cell is guarded when a spreadsheet would run it, a plain number never', () => {
  const cases = [
    ['=SUM(A1)', "'=SUM(A1)"],
    ['+1+1', "'+1+1"],
    ['-1+1', "'-1+1"],
    ['−5', "'−5"],
    ['@A1', "'@A1"],
    ['-5', '-5'],
    ['-1,5E-7', '-1,5E-7'],
    ['5=5', '5=5'],
    ['', ''],
  ];
  for (const [cell, guarded] of cases) assert.equal(guardFormula(cell), guarded, cell);
});
