// The function list beside the plot: per entry a switch, the text field, a
// switch for its slope and a delete button, in the entry's colour; and the
// points list under it.
import { INVALID } from './compile.js';
import { curveColor } from './colors.js';
import { MAX_SOURCE_LENGTH } from './state.js';

/**
 * @typedef {object} ListActions
 * @property {(i: number) => void} toggle
 * @property {(i: number) => void} toggleSlope
 * @property {(i: number, text: string) => void} edit
 * @property {(i: number) => void} remove
 */

function button(className, label) {
  const el = document.createElement('button');
  el.type = 'button';
  el.className = className;
  el.setAttribute('aria-label', label);
  return el;
}

function closeIcon() {
  const svg = document.createElementNS('http://www.w3.org/2000/svg', 'svg');
  svg.setAttribute('class', 'ic');
  svg.setAttribute('aria-hidden', 'true');
  const use = document.createElementNS('http://www.w3.org/2000/svg', 'use');
  use.setAttribute('href', '#i-close');
  svg.append(use);
  return svg;
}

function switchButton(entry, i, actions) {
  const name = `y${i + 1}`;
  const sw = button(entry.on ? 'sw' : 'sw off', name);
  sw.title = I18n.t('graph.show');
  sw.setAttribute('aria-pressed', String(entry.on));
  sw.addEventListener('click', () => actions.toggle(i));
  return sw;
}

const named = (key, name) => I18n.t(key).replace('{n}', name);

function slopeButton(entry, i, actions) {
  // The name holds the mark it shows, so that a voice command naming the
  // mark finds the button.
  const btn = button('slope', `${named('graph.slope', `y${i + 1}`)}: f′`);
  btn.title = named('graph.slope', `y${i + 1}`);
  btn.textContent = 'f′';
  btn.setAttribute('aria-pressed', String(entry.d));
  btn.addEventListener('click', () => actions.toggleSlope(i));
  return btn;
}

function sourceInput(entry, i, actions) {
  const input = document.createElement('input');
  input.type = 'text';
  input.className = 'fn-input';
  input.value = entry.src;
  input.spellcheck = false;
  input.autocomplete = 'off';
  input.maxLength = MAX_SOURCE_LENGTH;
  input.placeholder = I18n.t('graph.placeholder');
  input.setAttribute('aria-label', `y${i + 1} = f(x)`);
  input.addEventListener('input', () => actions.edit(i, input.value));
  return input;
}

/**
 * Rebuilds the rows of the list.
 * @param {HTMLElement} container `fnList`
 * @param {import('./state.js').FunctionEntry[]} fns
 * @param {import('./compile.js').Slot[]} slots
 * @param {ListActions} actions
 */
export function buildList(container, fns, slots, actions) {
  container.replaceChildren(
    ...fns.map((entry, i) => {
      const row = document.createElement('div');
      row.className = 'fn-row';
      row.style.setProperty('--fc', curveColor(i));
      const del = button('del', named('graph.delete', `y${i + 1}`));
      del.title = del.getAttribute('aria-label');
      del.append(closeIcon());
      del.addEventListener('click', () => actions.remove(i));
      row.append(
        switchButton(entry, i, actions),
        sourceInput(entry, i, actions),
        slopeButton(entry, i, actions),
        del,
      );
      return row;
    }),
  );
  markInvalid(container, slots);
}

/** Shows each entry that does not compile in the danger colour. */
export function markInvalid(container, slots) {
  container.querySelectorAll('.fn-input').forEach((input, i) => {
    const bad = slots[i] === INVALID;
    input.classList.toggle('bad', bad);
    if (bad) input.setAttribute('aria-invalid', 'true');
    else input.removeAttribute('aria-invalid');
  });
}

/** Shows an entry's switch as on or off. */
export function markSwitch(container, i, on) {
  const sw = container.querySelectorAll('.sw')[i];
  if (!sw) return;
  sw.classList.toggle('off', !on);
  sw.setAttribute('aria-pressed', String(on));
}

/** Shows an entry's slope switch as on or off. */
export function markSlope(container, i, on) {
  container.querySelectorAll('.slope')[i]?.setAttribute('aria-pressed', String(on));
}

function dot(curve) {
  const el = document.createElement('i');
  el.className = 'poi-dot';
  el.style.background = curveColor(curve);
  return el;
}

let shownPoints = '';

/**
 * Fills the points list; a draw that finds the same points leaves it alone.
 * @param {HTMLElement} container `poi`
 * @param {{ curve: number, other?: number, text: string }[]} lines a
 *   crossing has the dots of both its curves
 */
export function renderPoi(container, lines) {
  const heading = lines.length > 0 ? I18n.t('graph.roots') : '';
  const key = heading + lines.map((l) => `\n${l.curve} ${l.other} ${l.text}`).join('');
  if (key === shownPoints) return;
  shownPoints = key;
  if (lines.length === 0) {
    container.replaceChildren();
    return;
  }
  const title = document.createElement('h3');
  title.className = 'eyebrow';
  title.textContent = heading;
  container.replaceChildren(
    title,
    ...lines.map((line) => {
      const row = document.createElement('div');
      row.className = 'poi-line';
      row.append(dot(line.curve));
      if (line.other !== undefined) row.append(dot(line.other));
      row.append(line.text);
      return row;
    }),
  );
}
