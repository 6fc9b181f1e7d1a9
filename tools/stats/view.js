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
    { label: t('stats.mean'), value: stat(d.mean), hero: true },
    { label: t('stats.count'), value: String(d.n) },
    { label: t('stats.sum'), value: stat(d.sum) },
    { label: t('stats.median'), value: stat(d.median) },
    { label: t('stats.mode'), value: modeText },
    { label: t('stats.min'), value: stat(d.min) },
    { label: t('stats.max'), value: stat(d.max) },
    { label: t('stats.range'), value: stat(d.range) },
    { label: t('stats.sd'), value: stat(d.sd) },
    { label: t('stats.sdp'), value: stat(d.sdp) },
    { label: t('stats.var'), value: stat(d.variance) },
    { label: t('stats.q1'), value: stat(d.q1) },
    { label: t('stats.q3'), value: stat(d.q3) },
    { label: t('stats.geo'), value: stat(d.geo) },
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

/** Wires the view once: the stored text, typing and the example button. */
export function initStats() {
  const input = /** @type {HTMLTextAreaElement} */ ($('stIn'));
  if (!input) return;
  input.value = storedText();
  // With a megabyte of numbers an update takes a while; keystrokes that
  // arrive meanwhile are answered by one update in the next frame.
  input.addEventListener('input', oncePerFrame(updateStats));
  $('stSample')?.addEventListener('click', () => {
    input.value = sampleText();
    updateStats();
  });
}
