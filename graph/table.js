// The table of values: x from a start in equal steps, one column per shown
// curve, and the same as tab-separated text that a spreadsheet pastes.
import { niceStep } from './ticks.js';
import { visibleWindow } from './view.js';

export const TABLE_ROWS = 11;

/**
 * @typedef {{ xs: number[], columns: { curve: number, values: number[] }[] }} ValueTable
 */

/**
 * Where the table starts and how it steps when the fields are blank: the
 * first major grid line in view and the major grid step.
 * @param {import('./state.js').View} view
 * @param {number} w canvas width in CSS px
 */
export function gridDefaults(view, w) {
  const step = niceStep(view.scale).major;
  const { x0 } = visibleWindow(view, w, 0);
  return { start: Math.ceil(x0 / step) * step, step };
}

/**
 * @param {{ curve: number, f: (x: number) => number }[]} curves the shown curves
 * @returns {ValueTable}
 */
export function valueTable(curves, start, step, rows = TABLE_ROWS) {
  const xs = Array.from({ length: rows }, (_, k) => start + k * step);
  return { xs, columns: curves.map(({ curve, f }) => ({ curve, values: xs.map((x) => f(x)) })) };
}

/**
 * The table as lines of tab-separated cells under a head line; a value
 * that does not exist is an empty cell.
 * @param {ValueTable} table
 * @param {(v: number) => string} cell the text of one number
 */
export function tableText(table, cell) {
  const head = ['x', ...table.columns.map((c) => `y${c.curve + 1}`)];
  const rows = table.xs.map((x, k) => [
    cell(x),
    ...table.columns.map((c) => (Number.isFinite(c.values[k]) ? cell(c.values[k]) : '')),
  ]);
  return [head, ...rows].map((cells) => cells.join('\t')).join('\n');
}
