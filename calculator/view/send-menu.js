// The display's "send to" control: a button that opens a row of the tools
// that take a value. Choosing one carries the current result there as a
// double (a programmer word as its number) and switches to that tool.
// Ctrl+Shift+S opens the row from the keyboard with its first tool focused;
// arrows move, Escape closes it back onto the button.
import { context } from './view-context.js';
import { currentValue } from '../model/evaluate-expr.js';

const $ = (id) => document.getElementById(id);
const NEXT = { ArrowRight: 1, ArrowDown: 1, ArrowLeft: -1, ArrowUp: -1 };

function menuItems() {
  return [...($('sendMenu')?.querySelectorAll('[role="menuitem"]') ?? [])];
}

export function isSendMenuOpen() {
  const menu = $('sendMenu');
  return Boolean(menu) && !menu.classList.contains('hidden');
}

/** Opens the row and focuses its first tool. */
export function openSendMenu() {
  const menu = $('sendMenu');
  if (!menu) return;
  menu.classList.remove('hidden');
  $('sendBtn')?.setAttribute('aria-expanded', 'true');
  menuItems()[0]?.focus();
}

/** Closes the row; `refocus` puts the focus back on its button. */
export function closeSendMenu(refocus = false) {
  const menu = $('sendMenu');
  if (!menu || menu.classList.contains('hidden')) return;
  menu.classList.add('hidden');
  $('sendBtn')?.setAttribute('aria-expanded', 'false');
  if (refocus) $('sendBtn')?.focus();
}

/** Carries the value the display stands for into a tool. */
export function sendResult(mode) {
  closeSendMenu();
  return context.carryTo(mode, Number(currentValue()));
}

// The row keeps its keys: the calculator must not read an arrow as a caret move.
function onMenuKey(event) {
  const items = menuItems();
  const at = items.indexOf(/** @type {HTMLElement} */ (document.activeElement));
  let next = -1;
  if (Object.hasOwn(NEXT, event.key)) next = (at + NEXT[event.key] + items.length) % items.length;
  else if (event.key === 'Home') next = 0;
  else if (event.key === 'End') next = items.length - 1;
  else if (event.key === 'Escape') closeSendMenu(true);
  else if (event.key === 'Tab') return closeSendMenu();
  else return;
  event.preventDefault();
  event.stopPropagation();
  if (next >= 0) items[next]?.focus();
}

export function wireSendMenu() {
  const button = $('sendBtn');
  const menu = $('sendMenu');
  if (!button || !menu) return;
  button.addEventListener('click', () => (isSendMenuOpen() ? closeSendMenu(true) : openSendMenu()));
  menu.addEventListener('click', (event) => {
    const item = event.target instanceof Element ? event.target.closest('[data-send]') : null;
    if (item) sendResult(/** @type {HTMLElement} */ (item).dataset.send);
  });
  menu.addEventListener('keydown', onMenuKey);
  // A press anywhere else closes the row.
  document.addEventListener('pointerdown', (event) => {
    if (!isSendMenuOpen() || !(event.target instanceof Node)) return;
    if (!menu.contains(event.target) && !button.contains(event.target)) closeSendMenu();
  });
}
