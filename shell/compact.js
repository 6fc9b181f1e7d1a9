// The compact window: while kept on top, the calculator alone in a small
// window with a thin title bar. Its size is remembered apart from the full
// window's, which the host keeps describing in its placement memory.
import { App } from './app.js';
import { isCalcMode } from './modes.js';
import { Native } from './native.js';

/** Offered only to a window kept on top that shows a calculator mode. */
export function canCompact() {
  return Boolean(App.S.ontop) && isCalcMode(App.S.mode);
}

export function isCompact() {
  return document.documentElement.classList.contains('compact');
}

/** The title bar's button shrinks or expands, and says which. */
export function syncCompactButton() {
  const button = document.getElementById('compactBtn');
  if (!button) return;
  const compact = isCompact();
  button.hidden = !compact && !canCompact();
  const key = compact ? 'expand' : 'compact';
  button.dataset.i18nTitle = key;
  button.title = App.t(key);
  button.setAttribute('aria-label', button.title);
  button.querySelector('use')?.setAttribute('href', compact ? '#i-expand' : '#i-compact');
}

/**
 * Shrinks the window to the compact calculator or brings back the full one;
 * asking for compact where it is not offered changes nothing.
 * @param {boolean} on
 */
export async function setCompact(on) {
  const next = on && canCompact();
  if (next === isCompact()) return;
  // Saved before the window changes size, so that the resize is not taken
  // for the person resizing the compact window.
  App.S.compact = next;
  App.save();
  document.documentElement.classList.toggle('compact', next);
  syncCompactButton();
  const min = Native.minLogical();
  await Native.setCompact(next, {
    width: Math.max(App.S.compactW, min.width),
    height: Math.max(App.S.compactH, min.height),
  });
}

export function toggleCompact() {
  return setCompact(!isCompact());
}

// The person resizing the compact window sets its remembered size.
function rememberCompactSize() {
  if (!isCompact() || !Native.inHost()) return;
  App.S.compactW = Math.round(innerWidth * App.scale);
  App.S.compactH = Math.round(innerHeight * App.scale);
  App.save();
}

/**
 * Start-up: a window closed while compact opens compact again. From then on,
 * leaving the calculator modes expands the window, and resizes of the compact
 * window are remembered.
 */
export function installCompact() {
  App.on('mode', (mode) => {
    if (isCompact() && !isCalcMode(mode)) setCompact(false);
    syncCompactButton();
  });
  let pending = 0;
  addEventListener('resize', () => {
    clearTimeout(pending);
    pending = setTimeout(rememberCompactSize, 300);
  });
  syncCompactButton();
  return App.S.compact ? setCompact(true) : undefined;
}
