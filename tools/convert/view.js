// The converter view: category chips, the from and to fields with the swap
// button between them, and every other unit's value below. The state is
// saved on every update, so the input comes back as typed (one too long to
// be a value comes back empty).
import { baseValue, findCategory, findUnit, fromBase, unitLabel, unitName } from './convert.js';
import { checkUnits, pickCategory, readConvState, readableInput, storableState } from './state.js';
import { CATS } from './units.js';
import { oncePerFrame } from '../once-per-frame.js';
import { refreshView } from '../view-hooks.js';

const NO_VALUE = '—';
const RESULT_DIGITS = 12;
const ROW_DIGITS = 10;
const RESULT_PX = 30;
const RESULT_MIN_PX = 15;

const state = readConvState(App.store.get('conv', null));
// The value the result line shows, which a swap carries into the input.
let resultValue = NaN;
const el = (id) => document.getElementById(id);

/** Puts the buttons' texts in place, reusing buttons that are there. */
function renderButtons(container, items, make) {
  const kept = container.children;
  const same =
    kept.length === items.length && items.every((item, i) => kept[i].dataset.v === item.v);
  if (!same) container.replaceChildren(...items.map(() => make()));
  items.forEach((item, i) => {
    const button = container.children[i];
    button.dataset.v = item.v;
    button.classList.toggle('on', item.on);
    item.fill(button);
  });
}

function makeButton(className) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = className;
  return button;
}

function renderCats() {
  const items = CATS.map(({ key }) => ({
    v: key,
    on: key === state.cat,
    fill: (button) => {
      button.textContent = App.t(`cat.${key}`);
      button.setAttribute('aria-pressed', String(key === state.cat));
    },
  }));
  renderButtons(el('convCats'), items, () => makeButton('cat-chip'));
}

function fillUnits(select, units, selected) {
  const lang = I18n.lang;
  select.replaceChildren(
    ...units.map((unit) => new Option(unitLabel(unit, lang), unit.id, false, unit.id === selected)),
  );
  select.value = selected;
}

/** Rebuilds the whole view from the state, then recomputes. */
export function buildConv() {
  renderCats();
  checkUnits(state);
  const { units } = findCategory(state.cat);
  fillUnits(el('convFrom'), units, state.from);
  fillUnits(el('convTo'), units, state.to);
  el('convIn').value = state.input;
  el('convOut').title = App.t('copy');
  updateConv();
}

function rowItem(unit, base, lang) {
  return {
    v: unit.id,
    on: unit.id === state.to,
    fill: (row) => {
      row.firstChild.textContent = unitName(unit, lang);
      const value = App.fmtPrecise(fromBase(unit, base), { digits: ROW_DIGITS });
      row.lastChild.textContent = `${value} ${unit.id}`;
    },
  };
}

function makeRow() {
  const row = makeButton('conv-row');
  const name = document.createElement('span');
  name.className = 'conv-name';
  const value = document.createElement('span');
  value.className = 'conv-val';
  // The space keeps name and value apart when the row is read aloud.
  row.append(name, ' ', value);
  return row;
}

/** Reads the controls into the state, saves it, and recomputes. */
export function updateConv() {
  state.input = el('convIn').value;
  state.from = el('convFrom').value || state.from;
  state.to = el('convTo').value || state.to;
  App.store.set('conv', storableState(state));
  const cat = findCategory(state.cat);
  const value = readableInput(state.input) ? App.num(state.input) : NaN;
  const base = baseValue(cat, findUnit(cat, state.from), value);
  const out = el('convOut');
  const list = el('convAll');
  resultValue = fromBase(findUnit(cat, state.to), base);
  el('convSend').disabled = !Number.isFinite(resultValue);
  if (Number.isNaN(base)) {
    out.textContent = NO_VALUE;
    out.style.fontSize = '';
    list.replaceChildren();
    return;
  }
  out.textContent = App.fmtPrecise(resultValue, { digits: RESULT_DIGITS });
  fitResult();
  const lang = I18n.lang;
  const others = cat.units.filter((unit) => unit.id !== state.from);
  renderButtons(
    list,
    others.map((unit) => rowItem(unit, base, lang)),
    makeRow,
  );
}

/** Shrinks the result's type until its text fits, down to a floor. */
function fitResult() {
  const out = el('convOut');
  out.style.fontSize = '';
  const room = out.clientWidth;
  if (room === 0) return;
  for (let size = RESULT_PX; out.scrollWidth > room && size > RESULT_MIN_PX;) {
    size = Math.max(RESULT_MIN_PX, Math.floor((size * room) / out.scrollWidth) - 1);
    out.style.fontSize = `${size}px`;
  }
}

/** Exchanges the units and carries the result's value, not its rounded text, into the input. */
function swap() {
  const from = el('convFrom');
  const to = el('convTo');
  [from.value, to.value] = [to.value, from.value];
  const text = App.carriedText(resultValue);
  if (text !== '') el('convIn').value = text;
  el('convSwap').classList.toggle('spin');
  Feedback.play('fn');
  updateConv();
}

function onCategoryClick(event) {
  const chip = event.target.closest('.cat-chip');
  if (!chip) return;
  pickCategory(state, chip.dataset.v);
  buildConv();
}

function onRowClick(event) {
  const row = event.target.closest('.conv-row');
  if (!row) return;
  el('convTo').value = row.dataset.v;
  updateConv();
  Feedback.play('soft');
}

function copyResult() {
  const text = el('convOut').textContent;
  if (text && text !== NO_VALUE) App.copy(text);
}

// A drag that selects part of the result is left to the selection.
function onResultClick() {
  const selection = getSelection();
  if (!selection.isCollapsed && el('convOut').contains(selection.anchorNode)) return;
  copyResult();
}

function onResultKey(event) {
  if (event.key !== 'Enter' && event.key !== ' ') return;
  event.preventDefault();
  copyResult();
}

/** A value carried from the calculator becomes the input, in the from unit. */
function receiveValue(value) {
  el('convIn').value = App.carriedText(value);
  el('convIn').focus();
  updateConv();
}

/** Wires the controls; the view is built each time the mode is entered. */
export function initConverter() {
  refreshView('convert', buildConv);
  App.onCarry('convert', receiveValue);
  el('convSend').addEventListener('click', () => App.carryToCalculator(resultValue));
  el('convCats').addEventListener('click', onCategoryClick);
  // A long formula takes a while to read; keystrokes faster than frames
  // are answered by one update in the next frame.
  el('convIn').addEventListener('input', oncePerFrame(updateConv));
  el('convFrom').addEventListener('change', updateConv);
  el('convTo').addEventListener('change', updateConv);
  el('convSwap').addEventListener('click', swap);
  el('convAll').addEventListener('click', onRowClick);
  el('convOut').addEventListener('click', onResultClick);
  el('convOut').addEventListener('keydown', onResultKey);
  addEventListener('resize', () => App.S.mode === 'convert' && fitResult());
}
