// The mode drawer that slides in from the left, and its scrim. While open it
// holds the keyboard focus; closed, it gives the focus back to where the
// keyboard had it before, or to nothing.

const FOCUSABLE = 'button:not(:disabled), a[href]';

/** The control the keyboard had focused when the drawer opened. */
let focusBefore = null;

function drawer() {
  return document.getElementById('drawer');
}

export function isDrawerOpen() {
  return drawer()?.classList.contains('on') ?? false;
}

function showDrawer(open) {
  const el = drawer();
  if (!el) return;
  el.classList.toggle('on', open);
  el.setAttribute('aria-hidden', String(!open));
  // Closed, the drawer takes neither focus nor clicks.
  el.inert = !open;
  document.getElementById('scrim')?.classList.toggle('on', open);
  document.getElementById('menuBtn')?.setAttribute('aria-expanded', String(open));
}

export function openDrawer() {
  if (isDrawerOpen()) return;
  const active = document.activeElement;
  // A control focused by a pointer press shows no ring and gets nothing back.
  focusBefore = active instanceof HTMLElement && active.matches(':focus-visible') ? active : null;
  showDrawer(true);
  const items = drawer()?.querySelectorAll(FOCUSABLE) ?? [];
  const current = drawer()?.querySelector('.active') ?? items[0];
  current?.focus({ preventScroll: true });
}

export function closeDrawer() {
  const el = drawer();
  if (!el) return;
  const hadFocus = el.contains(document.activeElement);
  showDrawer(false);
  const back = focusBefore;
  focusBefore = null;
  if (!hadFocus) return;
  if (back?.isConnected) back.focus({ preventScroll: true });
  else if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
}

export function toggleDrawer() {
  if (isDrawerOpen()) closeDrawer();
  else openDrawer();
}

/**
 * Tab and Shift+Tab go round the drawer's controls while it is open; true
 * when the key was used.
 * @param {KeyboardEvent} event
 */
export function keepFocusInDrawer(event) {
  if (event.key !== 'Tab' || !isDrawerOpen()) return false;
  const items = [...(drawer()?.querySelectorAll(FOCUSABLE) ?? [])];
  if (items.length === 0) return false;
  const at = items.indexOf(/** @type {HTMLElement} */ (document.activeElement));
  const next = event.shiftKey ? (at <= 0 ? items.length - 1 : at - 1) : (at + 1) % items.length;
  event.preventDefault();
  items[next].focus();
  return true;
}
