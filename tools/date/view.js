// The date view: the difference between two dates, and a date plus or minus
// a number of years, months, weeks and days. Nothing is stored; the fields
// start from today each time the page starts.
import { tiles } from '../tiles.js';
import { refreshView } from '../view-hooks.js';
import {
  addToDate,
  difference,
  iso,
  isoWeek,
  isoWeekYear,
  parseDate,
  startDates,
} from './calendar.js';
import { differenceText, longDate, weekLine } from './texts.js';

const NO_VALUE = '—';
const COUNT_FIELDS = { y: 'dY', m: 'dM', w: 'dW', d: 'dD' };

const el = (id) => document.getElementById(id);
const t = (key) => App.t(key);

function today() {
  const now = new Date();
  return { y: now.getFullYear(), m: now.getMonth() + 1, d: now.getDate() };
}

function setStartValues() {
  const start = startDates(today());
  el('dFrom').value = iso(start.from);
  el('dTo').value = iso(start.to);
  el('dStart').value = iso(start.start);
}

/** Recomputes the difference card; an empty or invalid field shows "—". */
export function updateDiff() {
  const first = parseDate(el('dFrom').value);
  const second = parseDate(el('dTo').value);
  if (!first || !second) {
    el('dDiff').textContent = NO_VALUE;
    tiles(el('dDiffTiles'), []);
    return;
  }
  const diff = difference(first, second);
  el('dDiff').textContent = differenceText(diff, t);
  const weeks = Math.round((diff.days / 7) * 100) / 100;
  const week = isoWeek(second);
  tiles(el('dDiffTiles'), [
    { label: t('date.total'), value: App.fmtPrecise(diff.days), number: diff.days },
    { label: t('date.weeks'), value: App.fmtPrecise(weeks), number: weeks },
    { label: t('date.workdays'), value: App.fmtPrecise(diff.work), number: diff.work },
    // The week of the To field, with the year that week belongs to.
    { label: `${t('date.weeknum')} (${isoWeekYear(second)})`, value: String(week), number: week },
  ]);
}

/** A count field read as every number field is, its whole part; 0 when none or negative. */
function countOf(id) {
  const n = Math.trunc(App.num(el(id).value));
  return n > 0 ? n : 0;
}

function selectedSign() {
  return el('dOp').querySelector('.on')?.dataset.v === '-1' ? -1 : 1;
}

function showAddResult(date) {
  const main = document.createElement('span');
  main.className = 'date-long';
  const sub = document.createElement('span');
  sub.className = 'date-sub';
  main.textContent = date ? longDate(date, I18n.lang) : NO_VALUE;
  sub.textContent = date ? weekLine(date, isoWeek(date), t) : '';
  el('dAddOut').replaceChildren(main, sub);
}

/** Recomputes the add/subtract card; an empty or invalid start date shows "—". */
export function updateAdd() {
  const start = parseDate(el('dStart').value);
  if (!start) return showAddResult(null);
  const count = Object.fromEntries(
    Object.entries(COUNT_FIELDS).map(([part, id]) => [part, countOf(id)]),
  );
  showAddResult(addToDate(start, count, selectedSign()));
}

function onOpClick(event) {
  const chosen = event.target.closest('button');
  if (!chosen) return;
  for (const button of el('dOp').querySelectorAll('button')) {
    button.classList.toggle('on', button === chosen);
    button.setAttribute('aria-pressed', String(button === chosen));
  }
  updateAdd();
}

function refresh() {
  updateDiff();
  updateAdd();
}

/** Sets the start values and wires the fields. */
export function initDate() {
  setStartValues();
  refreshView('date', refresh);
  for (const id of ['dFrom', 'dTo']) el(id).addEventListener('input', updateDiff);
  for (const id of ['dStart', ...Object.values(COUNT_FIELDS)]) {
    el(id).addEventListener('input', updateAdd);
  }
  el('dOp').addEventListener('click', onOpClick);
}
