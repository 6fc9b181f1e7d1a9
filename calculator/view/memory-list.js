// The memory list of the side panel, the memory row under the display and
// the memory chip. Each list row holds its value and its own MC, M+ and M−;
// a click on the value puts it into the expression (`recall:` and its
// index). The row's MC and MR are disabled, and the chip hidden, exactly
// while the memory is empty. Only a value new on top of the list plays the
// entrance animation.
import { context } from './view-context.js';
import { record } from '../model/calc-record.js';
import { escapeHtml } from './expr-html.js';
import { numberSizeClass } from './history-list.js';
import { pressAction } from './press.js';

// The codes as the memory row's buttons write them.
const CODE_LABEL = { MC: 'MC', MR: 'MR', 'M+': 'M+', 'M-': 'M\u2212', MS: 'MS' };

const SLOT_BUTTONS =
  '<div class="mb">' +
  '<button type="button" data-x="mc">MC</button>' +
  '<button type="button" data-x="m+">M+</button>' +
  '<button type="button" data-x="m-">M\u2212</button>' +
  '</div>';

// How many values the list showed. Values only ever arrive on top, one per
// change, so the list's growth is the number of new rows at its top.
let shownCount = 0;

function rowHtml(value, index, fresh) {
  const text = context.fmt(value);
  const quiet = index < fresh ? '' : ' quiet';
  return (
    `<div class="mem-item${quiet}" data-i="${index}">${SLOT_BUTTONS}` +
    `<button type="button" class="mv${numberSizeClass(text)}">${escapeHtml(text)}</button></div>`
  );
}

function updateMemoryRow(empty) {
  for (const button of document.querySelectorAll(
    '#memrow [data-mem="MC"], #memrow [data-mem="MR"]',
  )) {
    button.disabled = empty;
  }
  document.getElementById('memChip')?.classList.toggle('on', !empty);
}

/** Rebuilds the memory list, and updates the memory row and chip. */
export function renderMemory() {
  const empty = record.memory.length === 0;
  const list = document.getElementById('memoryList');
  if (list) {
    const fresh = record.memory.length - shownCount;
    list.innerHTML = empty
      ? `<p class="side-empty">${escapeHtml(context.t('memory.empty'))}</p>`
      : record.memory.map((value, index) => rowHtml(value, index, fresh)).join('');
    shownCount = record.memory.length;
  }
  updateMemoryRow(empty);
}

/**
 * The toast of a memory operation: its code, and " · " and the top value
 * when there is one.
 * @param {string} code
 * @param {number|bigint} [value]
 */
export function memoryToastText(code, value) {
  const label = CODE_LABEL[code] ?? code;
  return value === undefined ? label : `${label} · ${context.fmt(value)}`;
}

/** @param {string} code @param {number|bigint} [value] */
export function memoryToast(code, value) {
  context.toast(memoryToastText(code, value));
}

function onListClick(event) {
  const target = event.target instanceof Element ? event.target : null;
  const row = target?.closest('.mem-item');
  if (!row) return;
  const slotButton = target.closest('[data-x]');
  if (slotButton) pressAction(`memslot:${row.dataset.i}:${slotButton.dataset.x}`);
  else if (target.closest('.mv')) pressAction(`recall:${row.dataset.i}`);
}

function onMemoryRowClick(event) {
  const button = event.target instanceof Element ? event.target.closest('[data-mem]') : null;
  if (!button || button.disabled) return;
  pressAction(`mem:${button.dataset.mem}`);
}

export function wireMemoryList() {
  document.getElementById('memoryList')?.addEventListener('click', onListClick);
  document.getElementById('memrow')?.addEventListener('click', onMemoryRowClick);
}
