import { test } from 'node:test';
import assert from 'node:assert/strict';
import { fn, formatter } from './helpers.js';
import { TABLE_ROWS, gridDefaults, tableText, valueTable } from '../../graph/table.js';
import { valueOf } from '../../graph/compile.js';

test('by default the table starts at the first major grid line in view and steps by it', () => {
  assert.deepEqual(gridDefaults({ cx: 0, cy: 0, scale: 50 }, 600), { start: -6, step: 2 });
  assert.deepEqual(gridDefaults({ cx: 0.3, cy: 0, scale: 500 }, 600), { start: -0.2, step: 0.2 });
});

test('one column per shown curve, as text a spreadsheet pastes', () => {
  const curves = [
    { curve: 0, f: fn('x^2') },
    { curve: 2, f: fn('sqrt(x)') },
  ];
  const table = valueTable(curves, -1, 0.5, 4);
  assert.deepEqual(table.xs, [-1, -0.5, 0, 0.5]);
  const cell = (v) => formatter()(v, { digits: 10, grouping: false });
  assert.equal(
    tableText(table, cell),
    ['x\ty1\ty3', '-1\t1\t', '-0,5\t0,25\t', '0\t0\t0', '0,5\t0,25\t0,7071067812'].join('\n'),
  );
  assert.equal(valueTable(curves, 0, 1).xs.length, TABLE_ROWS);
});

test('fields read numbers and expressions with the separators in force', () => {
  const cases = [
    ['0,5', ',', 0.5],
    ['0.5', '.', 0.5],
    ['pi/4', '.', Math.PI / 4],
    ['', '.', NaN],
    ['2+', '.', NaN],
  ];
  for (const [text, dec, expected] of cases) assert.equal(valueOf(text, dec), expected, text);
});
