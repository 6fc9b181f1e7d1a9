// When a tool view redraws itself: on entering its mode, on a change of
// language or number format, on a theme change (a moment later, once the
// palette has landed) and after a window resize has settled, so its chart
// follows the new size. Only the current mode's view is redrawn.

const THEME_DELAY_MS = 30;
const RESIZE_SETTLE_MS = 80;

/** @type {Map<string, () => void>} */
const views = new Map();
let resizeTimer = 0;
let wired = false;

function refreshCurrent() {
  views.get(App.S.mode)?.();
}

function wire() {
  wired = true;
  App.on('mode', refreshCurrent);
  App.on('lang', refreshCurrent);
  App.on('format', refreshCurrent);
  App.on('theme', () => setTimeout(refreshCurrent, THEME_DELAY_MS));
  // One timer for every view, restarted by each resize event.
  addEventListener('resize', () => {
    clearTimeout(resizeTimer);
    resizeTimer = setTimeout(refreshCurrent, RESIZE_SETTLE_MS);
  });
}

/**
 * Redraws `update` whenever `mode` is current and something it shows changed.
 * @param {string} mode
 * @param {() => void} update
 */
export function refreshOn(mode, update) {
  if (!wired) wire();
  views.set(mode, update);
}
