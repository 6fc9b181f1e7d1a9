// The history list of the side panel: one button per calculation, newest
// first. A click brings the calculation back (`history:` and its index), a
// right-click copies its result.
// The list is rebuilt whole after every change, and only an entry it did not
// show before plays the entrance animation; entries come from storage, so
// every text is escaped on its way into the markup.
import { context } from './view-context.js';
import { record } from '../model/calc-record.js';
import { escapeHtml, exprHtml } from './expr-html.js';
import { tailExcerpt } from './expr-excerpt.js';
import { pressAction } from './press.js';
import { BASES } from '../model/vocabulary.js';
import { EXACT_MARK, markWord, resultMark } from './exact-mark.js';
import { historyCsv, historyText } from './history-export-text.js';

// Past this many entries the list shows without its entry animation: they
// are below the fold anyway, and animating 150 items costs frames.
const ANIMATED_ITEMS = 61;

// The entries the list has shown: entries never change once made, so an
// entry seen before is the same object.
let shownEntries = new WeakSet();
// An entry shows at most about this many characters: the end of a longer
// expression, after a "…". A recall brings the whole of it back.
const SHOWN_CHARS = 200;
// Longer numbers take smaller sizes, so that most fit on one line even in
// the narrowest panel: [more characters than, class].
const NUMBER_SIZES = [
  [17, ' longest'],
  [14, ' longer'],
  [11, ' long'],
];

/** The result text of a list line and its copy: base prefix and digits, or the formatted double. */
export function resultText(entry) {
  if (!entry.prog) return context.fmt(entry.result);
  return BASES.find((b) => b.base === entry.base).prefix + entry.result;
}

/** The size class of a number shown in a side list (history result, memory value). */
export function numberSizeClass(text) {
  return NUMBER_SIZES.find(([length]) => text.length > length)?.[1] ?? '';
}

function itemHtml(entry, index) {
  const result = resultText(entry);
  const title = `${context.t('copy')} · ${result}`;
  const quiet = index >= ANIMATED_ITEMS || shownEntries.has(entry) ? ' quiet' : '';
  const programmer = entry.prog === true;
  const shown = tailExcerpt(entry.expr, SHOWN_CHARS, programmer);
  const expression = exprHtml(entry.expr, -1, programmer, shown);
  const mark = programmer ? '' : resultMark(entry.exact, entry.result, result);
  return (
    `<button type="button" class="hist-item${quiet}" data-i="${index}" title="${escapeHtml(title)}">` +
    `<span class="he">${expression} ${markHtml(mark)}</span>${markWordHtml(mark)}` +
    `<span class="hr${numberSizeClass(result)}">${escapeHtml(result)}</span>` +
    '</button>'
  );
}

// The "=" or "≈" between expression and result. A marked entry tells screen
// readers the word instead of the sign.
function markHtml(mark) {
  if (!mark) return `<span class="eq">${EXACT_MARK}</span>`;
  const rounded = mark === EXACT_MARK ? '' : ' rounded';
  return `<span class="eq${rounded}" aria-hidden="true">${mark}</span>`;
}

function markWordHtml(mark) {
  const word = markWord(mark);
  return word ? `<span class="sr-only">${escapeHtml(word)}</span>` : '';
}

/** Rebuilds the history list from the calculator record. */
export function renderHistory() {
  const list = document.getElementById('historyList');
  if (!list) return;
  list.innerHTML =
    record.history.length === 0
      ? `<p class="side-empty">${escapeHtml(context.t('history.empty'))}</p>`
      : record.history.map(itemHtml).join('');
  shownEntries = new WeakSet(record.history);
}

function itemOf(event) {
  return event.target instanceof Element ? event.target.closest('.hist-item') : null;
}

const basePrefix = (base) => BASES.find((b) => b.base === base)?.prefix ?? '';

/** "Copy all": the whole history onto the clipboard for a spreadsheet; nothing when empty. */
export function copyHistory() {
  if (record.history.length === 0) return Promise.resolve(false);
  return context.copy(historyText(record.history, context.dec, basePrefix), context.t('history'));
}

// A byte order mark tells spreadsheets the file is UTF-8, so × ÷ − read right.
const BYTE_ORDER_MARK = '\ufeff';

/**
 * "Save as CSV": the history into a file the person picks; nothing when
 * empty. A cancelled dialog says nothing, a failure says so in a toast.
 */
export async function saveHistory() {
  if (record.history.length === 0) return 'empty';
  const text = BYTE_ORDER_MARK + historyCsv(record.history, context.dec, basePrefix);
  const outcome = await context.saveTextFile(text, context.t('save.name'));
  if (outcome === 'saved') context.toast(context.t('saved.csv'));
  else if (outcome === 'error') context.toast(context.t('save.failed'));
  return outcome;
}

export function wireHistoryList() {
  document.getElementById('historyCopy')?.addEventListener('click', () => copyHistory());
  document.getElementById('historySave')?.addEventListener('click', () => saveHistory());
  const list = document.getElementById('historyList');
  if (!list) return;
  list.addEventListener('click', (event) => {
    const item = itemOf(event);
    if (item) pressAction(`history:${item.dataset.i}`);
  });
  list.addEventListener('contextmenu', (event) => {
    const item = itemOf(event);
    const entry = item ? record.history[Number(item.dataset.i)] : undefined;
    if (!entry) return;
    event.preventDefault();
    context.copy(resultText(entry));
  });
}
