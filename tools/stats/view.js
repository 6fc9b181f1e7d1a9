// The statistics view: a free list of numbers in, fourteen statistics and a
// histogram out, once per frame while typing. The typed text is kept between
// runs, written once typing pauses.
import { oncePerFrame } from '../once-per-frame.js';
import { tiles } from '../tiles.js';
import { describe } from './describe.js';
import { drawHist, histogram } from './histogram.js';
import { parseList } from './parse.js';

// Sixteen values, every third from the first raised by a half.
export const SAMPLE = Object.freeze(
  [12, 15, 15, 18, 21, 22, 22, 22, 25, 27, 30, 31, 33, 38, 41, 44].map((v, i) =>
    i % 3 === 0 ? v + 0.5 : v,
  ),
);
const STAT_DIGITS = 10;
// Local storage holds a few megabytes per page; a longer text would fail
// to store on every keystroke and leave an older text to come back.
const MAX_STORED_CHARS = 1_000_000;
// Writing up to a megabyte to storage on every frame of typing would cost
// more than the statistics; the text is written this long after the last
// change (the tools' refresh delay).
const STORE_DELAY_MS = 80;
const EDGE_DIGITS = 6;

const $ = (id) => /** @type {HTMLElement} */ (document.getElementById(id));
const t = (key) => App.t(key);

/** A statistic to 10 significant digits, or "—" when it has no value. */
function stat(v) {
  return Number.isFinite(v) ? App.fmtPrecise(v, { digits: STAT_DIGITS }) : '—';
}

/** A statistic's tile: its text, and the number it carries to the calculator. */
function statTile(label, v, hero = false) {
  return { label, value: stat(v), number: v, hero };
}

/** The text as stored: none when it is too long to keep. */
export function storableText(text) {
  return text.length > MAX_STORED_CHARS ? '' : text;
}

/** The stored text; anything but text is none. */
function storedText() {
  const text = App.store.get('stats', '');
  return typeof text === 'string' ? text : '';
}

let storeTimer = 0;

function storeSoon(text) {
  clearTimeout(storeTimer);
  storeTimer = setTimeout(() => App.store.set('stats', storableText(text)), STORE_DELAY_MS);
}

/** Reads, stores, computes and shows everything. */
export function updateStats() {
  const input = /** @type {HTMLTextAreaElement} */ ($('stIn'));
  storeSoon(input.value);
  const data = parseList(input.value);
  const chartCard = $('stChart').closest('.chart-card');
  chartCard?.classList.toggle('hidden', data.length === 0);
  if (data.length === 0) return showNone();
  const sorted = Float64Array.from(data).sort();
  showTiles(describe(data, sorted));
  drawHist(/** @type {HTMLCanvasElement} */ ($('stChart')), sorted);
  $('stChart').setAttribute('aria-label', histogramText(sorted));
}

function showNone() {
  const line = document.createElement('p');
  line.className = 'stats-none';
  line.textContent = t('stats.none');
  $('stOut').replaceChildren(line);
}

/** @param {import('./describe.js').Description} d */
function showTiles(d) {
  const modeText = d.modes.length ? d.modes.map((v) => App.fmtPrecise(v)).join(' · ') : '—';
  tiles($('stOut'), [
    statTile(t('stats.mean'), d.mean, true),
    { label: t('stats.count'), value: String(d.n), number: d.n },
    statTile(t('stats.sum'), d.sum),
    statTile(t('stats.median'), d.median),
    { label: t('stats.mode'), value: modeText, number: d.modes.length === 1 ? d.modes[0] : NaN },
    statTile(t('stats.min'), d.min),
    statTile(t('stats.max'), d.max),
    statTile(t('stats.range'), d.range),
    statTile(t('stats.sd'), d.sd),
    statTile(t('stats.sdp'), d.sdp),
    statTile(t('stats.var'), d.variance),
    statTile(t('stats.q1'), d.q1),
    statTile(t('stats.q3'), d.q3),
    statTile(t('stats.geo'), d.geo),
  ]);
}

/** What the histogram shows, for screen readers: each bin and its count. */
function histogramText(sorted) {
  const { lo, hi, width, counts } = histogram(sorted);
  const edge = (i) => {
    const v = i === counts.length ? hi : lo + i * width;
    return Number.isFinite(v) ? App.fmtPrecise(v, { digits: EDGE_DIGITS }) : '—';
  };
  const bins = counts.map((count, i) => `${edge(i)} – ${edge(i + 1)}: ${count}`);
  return `${t('stats.hist')}: ${bins.join('; ')}`;
}

/** The example data with the decimal separator in force. */
export function sampleText() {
  return SAMPLE.map((v) => String(v).replace('.', App.dec)).join(' ');
}

/**
 * The list with a value carried from the calculator appended, apart from the
 * last number by a space (a separator in either convention).
 */
export function appendedText(text, value) {
  const number = App.carriedText(value);
  if (number === '') return text;
  return text === '' || /[\s;]$/.test(text) ? `${text}${number}` : `${text} ${number}`;
}

function receiveValue(value) {
  const input = /** @type {HTMLTextAreaElement} */ ($('stIn'));
  input.value = appendedText(input.value, value);
  input.focus();
  input.setSelectionRange(input.value.length, input.value.length);
  updateStats();
}

/** Wires the view once: the stored text, typing and the example button. */
export function initStats() {
  const input = /** @type {HTMLTextAreaElement} */ ($('stIn'));
  if (!input) return;
  App.onCarry('stats', receiveValue);
  input.value = storedText();
  // With a megabyte of numbers an update takes a while; keystrokes that
  // arrive meanwhile are answered by one update in the next frame.
  input.addEventListener('input', oncePerFrame(updateStats));
  $('stSample')?.addEventListener('click', () => {
    input.value = sampleText();
    updateStats();
  });
}
