// The on-screen keypad: built from the layout of the current mode, pressed
// by pointer and keyboard alike through `pressAction`.
//
// Rebuilding keeps the key elements whenever the new layout has as many keys
// as the old one (2nd, hyp, word size, base, separator): only what changed
// is written, so a key keeps its focus, hover and running ripple while its
// label turns over.
import { context } from './view-context.js';
import { record } from '../model/calc-record.js';
import { digitFitsBase, labelText, layoutFor } from './keypad-layouts.js';
import { pressAction } from './press.js';

const SVG = 'http://www.w3.org/2000/svg';

function keypadElement() {
  return document.getElementById('keypad');
}

/** The state a layout depends on, read when the keypad is built. */
function layoutState() {
  return { second: record.second, hyp: record.hyp, dec: context.dec, word: context.settings.word };
}

/** Rebuilds the keypad for the current mode and state. */
export function buildKeypad() {
  const pad = keypadElement();
  if (!pad) return;
  const mode = context.settings.mode;
  const layout = layoutFor(mode, layoutState());
  const base = mode === 'programmer' ? context.settings.base : 16;
  const shape = `${layout.cols}x${layout.rows}`;
  const reusable = pad.dataset.shape === shape && pad.children.length === layout.keys.length;
  // Unchanged, the grid's properties are left alone: writing them again
  // would restyle every key.
  if (!reusable) {
    pad.dataset.shape = shape;
    pad.style.setProperty('--cols', String(layout.cols));
    pad.style.setProperty('--rows', String(layout.rows));
  }
  const keys = reusable ? [...pad.children] : layout.keys.map(createKey);
  layout.keys.forEach((k, i) => updateKey(keys[i], k, !digitFitsBase(k.action, base)));
  if (!reusable) pad.replaceChildren(...keys);
}

function createKey() {
  const el = document.createElement('button');
  el.type = 'button';
  const fx = document.createElement('span');
  fx.className = 'fx';
  const label = document.createElement('span');
  label.className = 'lbl';
  el.append(fx, label);
  return el;
}

/** Writes a key record into a key element, touching only what differs. */
function updateKey(el, k, disabled) {
  // a key shown pressed by the keyboard stays so while its label turns over
  const className = `key ${k.style}${el.classList.contains('pressed') ? ' pressed' : ''}`;
  if (el.className !== className) el.className = className;
  if (el.dataset.act !== k.action) el.dataset.act = k.action;
  if (el.disabled !== disabled) el.disabled = disabled;
  const tip = k.tip ? context.t(k.tip) : '';
  if (el.title !== tip) el.title = tip;
  const text = labelText(k.label);
  if (el.dataset.label !== text) {
    el.dataset.label = text;
    el.lastElementChild.replaceChildren(...labelNodes(k.label));
    // Superscripts, subscripts and icons read badly aloud; the plain text does not.
    if (typeof k.label === 'string') el.removeAttribute('aria-label');
    else el.setAttribute('aria-label', text);
  }
}

function labelNodes(label) {
  if (typeof label === 'string') return [label];
  return label.map((part) => {
    if (typeof part === 'string') return part;
    if ('icon' in part) return icon(part.icon);
    const el = document.createElement('sup' in part ? 'sup' : 'sub');
    el.textContent = part.sup ?? part.sub;
    return el;
  });
}

function icon(id) {
  const svg = document.createElementNS(SVG, 'svg');
  svg.setAttribute('class', 'ic');
  svg.setAttribute('aria-hidden', 'true');
  const use = document.createElementNS(SVG, 'use');
  use.setAttribute('href', `#${id}`);
  svg.append(use);
  return svg;
}

/** The first enabled key of the current keypad with that action, or null. */
export function findKey(action) {
  const pad = keypadElement();
  if (!pad) return null;
  for (const el of pad.children) {
    if (el.dataset.act === action && !el.disabled) return el;
  }
  return null;
}

function enabledKey(event) {
  const el = event.target instanceof Element ? event.target.closest('.key') : null;
  return el && !el.disabled ? el : null;
}

/**
 * Start-up wiring: a ripple where the primary button goes down on an enabled
 * key, the key's action on click, the reveal light over the keys.
 */
export function wireKeypad() {
  const pad = keypadElement();
  if (!pad) return;
  pad.addEventListener('pointerdown', (event) => {
    const key = event.button === 0 ? enabledKey(event) : null;
    if (!key) return;
    const rect = key.getBoundingClientRect();
    Feedback.ripple(key, event.clientX - rect.left, event.clientY - rect.top);
  });
  pad.addEventListener('click', (event) => {
    const key = enabledKey(event);
    // A key activated from the keyboard (Space on a focused key) has no
    // pointer press to show, so it gets the keyboard's pressed look.
    if (key) pressAction(key.dataset.act, key, event.detail === 0);
  });
  Feedback.attachReveal(pad, '.key');
}
