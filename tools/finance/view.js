// The finance view: four calculators on four tabs, recomputed on every
// keystroke. Only the chosen tab is kept between runs.
import { tiles } from '../tiles.js';
import { areaChart } from './area-chart.js';
import { followSeparator, writeStartValues } from './fields.js';
import * as fin from './math.js';

const FIN_TABS = Object.freeze(['vat', 'loan', 'save', 'tip']);
const INTEREST_COLOUR = '#FF667D';
const DEPOSIT_COLOUR = '#A67CFF';
const START_RATE = 21;

let current = 'vat';
let presetRate = START_RATE;

const $ = (id) => /** @type {HTMLInputElement} */ (document.getElementById(id));
const t = (key) => App.t(key);
const read = (id) => App.num($(id).value);
const readOrZero = (id) => {
  const v = read(id);
  return Number.isNaN(v) ? 0 : v;
};

/** An amount in euros, or "—" when it cannot be shown. */
export function money(v) {
  return Number.isFinite(v) ? `€ ${App.money(v)}` : '—';
}

/** A tile's value: the amount as shown, and the number it carries to the calculator. */
function amount(v) {
  return { value: money(v), number: v };
}

/** The thousands on the value axis of the charts: €250k. */
export function thousands(v) {
  return `€${App.fmtPrecise(Math.round(v / 1000))}k`;
}

/** A stored tab that is no tab is the first one. */
function storedTab() {
  const tab = App.store.get('finTab', 'vat');
  return FIN_TABS.includes(tab) ? tab : 'vat';
}

/** Makes a tab current: stores it, marks its button, shows its pane. */
function showFin(tab) {
  current = FIN_TABS.includes(tab) ? tab : 'vat';
  App.store.set('finTab', current);
  for (const button of document.querySelectorAll('#finTabs [data-tab]')) {
    const on = button.dataset.tab === current;
    button.classList.toggle('on', on);
    button.setAttribute('aria-selected', String(on));
    button.tabIndex = on ? 0 : -1;
  }
  for (const pane of document.querySelectorAll('#view-finance .fin-pane')) {
    pane.classList.toggle('hidden', pane.dataset.tab !== current);
  }
  updateFin();
}

/** Recomputes the current tab. */
function updateFin() {
  UPDATES[current]();
}

const UPDATES = {
  vat: updateVat,
  loan: updateLoan,
  save: updateSavings,
  tip: () => {
    updateDiscount();
    updateTip();
  },
};

function vatRate() {
  const custom = $('vCustom').value;
  const r = custom.trim() === '' ? NaN : App.num(custom);
  return Number.isFinite(r) ? r : presetRate;
}

function updateVat() {
  const a = read('vAmount');
  if (!Number.isFinite(a)) return tiles($('vOut'), []);
  const r = vatRate();
  const included = $('vIncl').checked;
  const v = fin.vat(a, r, included);
  tiles($('vOut'), [
    included
      ? { label: t('fin.excl'), ...amount(v.ex), hero: true }
      : { label: t('fin.inclv'), ...amount(v.incl), hero: true },
    { label: t('fin.excl'), ...amount(v.ex) },
    { label: `${t('fin.vatamount')} (${App.fmtPrecise(r)}%)`, ...amount(v.vat) },
    { label: t('fin.inclv'), ...amount(v.incl) },
  ]);
}

/** Marks the preset button of `rate` alone, or none. */
function markPreset(rate) {
  for (const button of document.querySelectorAll('#vRate [data-v]')) {
    const on = Number(button.dataset.v) === rate;
    button.classList.toggle('on', on);
    button.setAttribute('aria-pressed', String(on));
  }
}

function choosePreset(rate) {
  presetRate = rate;
  $('vCustom').value = '';
  markPreset(rate);
  updateFin();
}

function updateLoan() {
  const loan = fin.loan(read('lP'), read('lR'), read('lN'));
  showChart('lChart', Boolean(loan));
  if (!loan) return tiles($('lOut'), []);
  tiles($('lOut'), [
    { label: `${t('fin.monthly')} · ${t('fin.annuity')}`, ...amount(loan.pay), hero: true },
    { label: t('fin.totalint'), ...amount(loan.totalInterest) },
    { label: t('fin.totalpaid'), ...amount(loan.totalPaid) },
  ]);
  drawChart('lChart', loan.labels, [
    { values: loan.balance, color: App.css('--accent'), label: t('fin.balance') },
    { values: loan.interest, color: INTEREST_COLOUR, label: t('fin.totalint') },
  ]);
}

function updateSavings() {
  const s = fin.savings(readOrZero('sP'), readOrZero('sD'), readOrZero('sR'), readOrZero('sN'));
  showChart('sChart', Boolean(s));
  if (!s) return showNote('sOut', t('fin.toolong'));
  tiles($('sOut'), [
    { label: t('fin.endvalue'), ...amount(s.value), hero: true },
    { label: t('fin.deposited'), ...amount(s.deposited) },
    { label: t('fin.earned'), ...amount(s.earned) },
  ]);
  drawChart('sChart', s.labels, [
    { values: s.values, color: App.css('--accent'), label: t('fin.growth') },
    { values: s.deposits, color: DEPOSIT_COLOUR, label: t('fin.deposited') },
  ]);
}

function updateDiscount() {
  const p = read('kP');
  if (!Number.isFinite(p)) return tiles($('kOut'), []);
  const d = fin.discount(p, readOrZero('kD'));
  tiles($('kOut'), [
    { label: t('fin.youpay'), ...amount(d.pay), hero: true },
    { label: t('fin.yousave'), ...amount(d.save) },
  ]);
}

function updateTip() {
  const bill = read('tB');
  if (!Number.isFinite(bill)) return tiles($('tOut'), []);
  const tip = fin.tip(bill, readOrZero('tP'), fin.peopleCount($('tN').value));
  tiles($('tOut'), [
    { label: t('fin.perperson'), ...amount(tip.perPerson), hero: true },
    { label: t('fin.tipamount'), ...amount(tip.tip) },
    { label: t('fin.total'), ...amount(tip.total) },
  ]);
}

/** A line in place of the tiles, saying why there are none. */
function showNote(id, text) {
  const line = document.createElement('p');
  line.className = 'fin-note';
  line.textContent = text;
  $(id).replaceChildren(line);
}

function showChart(id, shown) {
  $(id).closest('.chart-card')?.classList.toggle('hidden', !shown);
}

/**
 * Draws a chart and writes what it shows for screen readers: each series
 * from its first to its last value, and the term.
 */
function drawChart(id, labels, series) {
  const canvas = $(id);
  areaChart(canvas, series, labels, thousands);
  const ends = series.map(
    ({ values, label }) => `${label}: ${money(values[0])} → ${money(values.at(-1))}`,
  );
  canvas.setAttribute('aria-label', [...ends, `${t('fin.years')}: ${labels.at(-1)}`].join('; '));
}

/** Redraws the view after a change of mode, language, format, theme or size. */
export function refreshFinance() {
  followSeparator();
  showFin(current);
}

// The amount field used last, where a carried value goes while its tab is shown.
let lastField = null;

const AMOUNT_FIELD = 'input[inputmode="decimal"]';

/** A value carried from the calculator: into the field used last on this tab, else its first. */
function receiveValue(value) {
  const pane = document.querySelector(`#view-finance .fin-pane[data-tab="${current}"]`);
  if (!pane) return;
  const field =
    lastField && pane.contains(lastField) ? lastField : pane.querySelector(AMOUNT_FIELD);
  if (!field) return;
  if (field.id === 'vCustom') markPreset(NaN);
  field.value = App.carriedText(value);
  field.focus();
  updateFin();
}

/** Wires the view once: start values, tabs, rate presets and fields. */
export function initFinance() {
  writeStartValues();
  current = storedTab();
  App.onCarry('finance', receiveValue);
  document.getElementById('view-finance')?.addEventListener('focusin', (event) => {
    if (event.target instanceof HTMLInputElement && event.target.matches(AMOUNT_FIELD)) {
      lastField = event.target;
    }
  });
  const tabs = document.getElementById('finTabs');
  tabs?.addEventListener('click', (event) => {
    const button = event.target.closest?.('[data-tab]');
    if (button) showFin(button.dataset.tab);
  });
  tabs?.addEventListener('keydown', onTabKey);
  document.getElementById('vRate')?.addEventListener('click', (event) => {
    const button = event.target.closest?.('[data-v]');
    if (button) choosePreset(Number(button.dataset.v));
  });
  document.getElementById('view-finance')?.addEventListener('input', (event) => {
    if (event.target.id === 'vCustom') markPreset(NaN);
    updateFin();
  });
}

// Arrow keys move between the tabs, as in any tab list.
function onTabKey(event) {
  const step = { ArrowRight: 1, ArrowLeft: -1 }[event.key];
  if (!step) return;
  event.preventDefault();
  const next = FIN_TABS[(FIN_TABS.indexOf(current) + step + FIN_TABS.length) % FIN_TABS.length];
  showFin(next);
  document.querySelector(`#finTabs [data-tab="${next}"]`)?.focus();
}
