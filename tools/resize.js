// Charts follow the window's size: 80 ms after the last resize event (one
// timer for every chart view, restarted by each event) the current mode's
// view is redrawn, if it has charts.

const RESIZE_SETTLE_MS = 80;

/** @type {Map<string, () => void>} */
const redraws = new Map();
let timer = 0;

function onResize() {
  clearTimeout(timer);
  timer = setTimeout(() => redraws.get(App.S.mode)?.(), RESIZE_SETTLE_MS);
}

/**
 * Runs `redraw` once a resize has settled while `mode` is current.
 * @param {string} mode
 * @param {() => void} redraw
 */
export function redrawOnResize(mode, redraw) {
  if (redraws.size === 0) addEventListener('resize', onResize);
  redraws.set(mode, redraw);
}
