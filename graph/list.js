// The function list beside the plot: per entry a switch, the text field and
// a delete button, in the entry's colour; and the points list under it.
import { INVALID } from './compile.js';
import { curveColor } from './colors.js';
import { MAX_SOURCE_LENGTH } from './state.js';

/**
 * @typedef {object} ListActions
 * @property {(i: number) => void} toggle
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
  sw.title = I18n.t('graph.add').split(' ')[0];
  sw.setAttribute('aria-pressed', String(entry.on));
  sw.addEventListener('click', () => actions.toggle(i));
  return sw;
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
      const del = button('del', `${I18n.t('close')} y${i + 1}`);
      del.append(closeIcon());
      del.addEventListener('click', () => actions.remove(i));
      row.append(switchButton(entry, i, actions), sourceInput(entry, i, actions), del);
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

let shownPoints = '';

/**
 * Fills the points list; a draw that finds the same points leaves it alone.
 * @param {HTMLElement} container `poi`
 * @param {{ curve: number, text: string }[]} lines
 */
export function renderPoi(container, lines) {
  const heading = lines.length > 0 ? I18n.t('graph.roots') : '';
  const key = heading + lines.map((l) => `\n${l.curve} ${l.text}`).join('');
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
      const dot = document.createElement('i');
      dot.className = 'poi-dot';
      dot.style.background = curveColor(line.curve);
      row.append(dot, line.text);
      return row;
    }),
  );
}
