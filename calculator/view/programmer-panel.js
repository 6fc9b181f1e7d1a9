// The programmer panel: the current value in all four bases, where a click
// on a row makes that base the input base (`base:`), and its 64 bits as
// buttons that flip one bit each (`bit:`). Two switches choose the signed or
// unsigned reading of the word (`unsigned`) and the integer or floating-point
// view of the bits (`float`). The elements are made once; every redraw after
// that only rewrites what changed, as the panel follows every key press.
import { context } from './view-context.js';
import { setText } from './set-text.js';
import { pressAction } from './press.js';
import { BASES } from '../model/vocabulary.js';
import { progOptions, readingOptions } from '../model/programmer-options.js';
import { ieeeArgument } from '../model/programmer-reading-actions.js';
import {
  BAND_KEYS,
  bandOf,
  floatFormat,
  renderFloatView,
  wireFloatField,
} from './programmer-float-field.js';

const BIT_COUNT = 64;
const NIBBLES = BIT_COUNT / 4;

/** @type {{labels: HTMLElement[], values: HTMLElement[], bits: HTMLButtonElement[]} | null} */
let panel = null;

function ensurePanel() {
  if (panel?.bits[0]?.isConnected) return panel;
  const bases = document.getElementById('bases');
  const bitgrid = document.getElementById('bitgrid');
  if (!bases || !bitgrid) return null;
  const labels = [];
  const values = [];
  for (const { label, base } of BASES) {
    const name = document.createElement('button');
    name.type = 'button';
    name.className = 'base-label';
    name.textContent = label;
    const value = document.createElement('span');
    value.className = 'base-value';
    for (const el of [name, value]) {
      el.title = label;
      el.dataset.base = String(base);
    }
    labels.push(name);
    values.push(value);
  }
  bases.replaceChildren(...labels.flatMap((name, i) => [name, values[i]]));
  const bits = [];
  const boxes = [];
  for (let n = NIBBLES - 1; n >= 0; n--) {
    const box = document.createElement('div');
    box.className = 'nib';
    const row = document.createElement('div');
    row.className = 'nib-bits';
    for (let b = 3; b >= 0; b--) row.append((bits[n * 4 + b] = bitButton(n * 4 + b)));
    const caption = document.createElement('span');
    caption.className = 'nib-label';
    caption.textContent = String(n * 4);
    box.append(row, caption);
    boxes.push(box);
  }
  bitgrid.replaceChildren(...boxes);
  panel = { labels, values, bits };
  return panel;
}

function bitButton(bit) {
  const el = document.createElement('button');
  el.type = 'button';
  el.className = 'bit';
  el.dataset.bit = String(bit);
  el.title = `bit ${bit}`;
  el.textContent = '0';
  el.setAttribute('aria-pressed', 'false');
  return el;
}

/**
 * Redraws the base rows and the bit grid for a value of the word.
 * @param {bigint} value
 */
export function renderProg(value) {
  const p = ensurePanel();
  if (!p) return;
  const size = Engine.wordBits(context.settings.word);
  const float = progOptions().float && floatFormat(size) !== null;
  renderSwitches(size, float);
  document.getElementById('bases')?.classList.toggle('hidden', float);
  document.getElementById('floatView')?.classList.toggle('hidden', !float);
  if (float) renderFloatView(value, size);
  else renderBases(p, value);
  renderBits(p, value, size, float);
}

function renderBases(p, value) {
  const { base: current, word } = context.settings;
  BASES.forEach(({ base }, i) => {
    setText(p.values[i], Engine.progFormat(value, base, word, true, readingOptions()));
    const on = base === current;
    p.labels[i].classList.toggle('on', on);
    p.values[i].classList.toggle('on', on);
  });
}

// In the floating-point view every bit of the word carries its band's
// colour and name; beyond the word, and in the integer view, none.
function renderBits(p, value, size, float) {
  const pattern = BigInt.asUintN(BIT_COUNT, value).toString(2).padStart(BIT_COUNT, '0');
  p.bits.forEach((el, bit) => {
    const one = pattern[BIT_COUNT - 1 - bit] === '1';
    setText(el, one ? '1' : '0');
    if (el.classList.contains('on') !== one) {
      el.classList.toggle('on', one);
      el.setAttribute('aria-pressed', String(one));
    }
    const disabled = bit >= size;
    if (el.disabled !== disabled) el.disabled = disabled;
    const band = float && !disabled ? bandOf(bit, size) : null;
    if ((el.dataset.band ?? null) !== band) {
      if (band) el.dataset.band = band;
      else delete el.dataset.band;
    }
    const title = band ? `bit ${bit} · ${context.t(BAND_KEYS[band])}` : `bit ${bit}`;
    if (el.title !== title) el.title = title;
  });
}

/** The two switches show the choices; 8 bits have no floating-point view. */
function renderSwitches(size, float) {
  const unsigned = document.getElementById('progUnsigned');
  if (unsigned) {
    pressButton(unsigned, progOptions().unsigned);
    unsigned.title = context.t('prog.reading');
  }
  const view = /** @type {HTMLButtonElement|null} */ (document.getElementById('progFloat'));
  if (view) {
    pressButton(view, float);
    view.disabled = floatFormat(size) === null;
    view.title = context.t(view.disabled ? 'prog.nofloat' : 'prog.float');
  }
}

function pressButton(button, on) {
  button.classList.toggle('on', on);
  button.setAttribute('aria-pressed', String(on));
}

/**
 * Clicks on the base rows and the bits, delegated to their containers, on
 * the switches, and numbers typed into the floating-point field.
 */
export function wireProgPanel() {
  document.getElementById('bases')?.addEventListener('click', (event) => {
    const row = event.target.closest?.('[data-base]');
    if (row) pressAction(`base:${row.dataset.base}`);
  });
  document.getElementById('bitgrid')?.addEventListener('click', (event) => {
    const bit = event.target.closest?.('button[data-bit]');
    if (bit && !bit.disabled) pressAction(`bit:${bit.dataset.bit}`);
  });
  document.getElementById('progUnsigned')?.addEventListener('click', () => pressAction('unsigned'));
  document.getElementById('progFloat')?.addEventListener('click', () => pressAction('float'));
  wireFloatField((x) => pressAction(`ieee:${ieeeArgument(x)}`));
}
