// The side card's read-outs under the points list: every curve's value at
// the traced x, and the table of values.
import { curveColor } from './colors.js';

function line(curve, text) {
  const row = document.createElement('div');
  row.className = 'poi-line';
  const dot = document.createElement('i');
  dot.className = 'poi-dot';
  dot.style.background = curveColor(curve);
  row.append(dot, text);
  return row;
}

let shownTrace = '';

/**
 * The rows of the traced x; left alone when they read the same.
 * @param {HTMLElement} container `gTraceOut`
 * @param {{ curve: number, text: string }[]} rows
 */
export function renderTrace(container, rows) {
  const key = rows.map((r) => `${r.curve} ${r.text}`).join('\n');
  if (key === shownTrace) return;
  shownTrace = key;
  container.replaceChildren(...rows.map((r) => line(r.curve, r.text)));
}

function cellOf(tag, text, scope) {
  const cell = document.createElement(tag);
  cell.textContent = text;
  if (scope) cell.scope = scope;
  return cell;
}

let shownTable = '';

/**
 * The table: a head row (x and the curves, each header in its colour),
 * then a row per x; left alone when it reads the same.
 * @param {HTMLTableElement} table `gTableGrid`
 * @param {import('./table.js').ValueTable} values
 * @param {(v: number) => string} cell the text of one number
 */
export function renderTable(table, values, cell) {
  const text = (v) => (Number.isFinite(v) ? cell(v) : '—');
  const head = document.createElement('tr');
  head.append(cellOf('th', 'x', 'col'));
  for (const c of values.columns) {
    const th = cellOf('th', `y${c.curve + 1}`, 'col');
    th.style.setProperty('--fc', curveColor(c.curve));
    head.append(th);
  }
  const rows = values.xs.map((x, k) => {
    const tr = document.createElement('tr');
    tr.append(cellOf('th', text(x), 'row'));
    for (const c of values.columns) tr.append(cellOf('td', text(c.values[k])));
    return tr;
  });
  const key = [head, ...rows].map((r) => r.textContent + '|').join('');
  if (key === shownTable) return;
  shownTable = key;
  const thead = document.createElement('thead');
  thead.append(head);
  const tbody = document.createElement('tbody');
  tbody.append(...rows);
  table.replaceChildren(thead, tbody);
}
