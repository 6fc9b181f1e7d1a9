// The mode switch: drawer highlight, mode name, visible view and the window's
// minimum size. A calculator mode is the calculator's action (`mode:`),
// which shows its keypad, empties an input of the other kind and asks back
// for the rest through `showMode`.
import { App } from './app.js';
import { act, inputMode } from '../calculator/index.js';
import { closeDrawer } from './drawer.js';
import { isCalcMode, isMode, viewId } from './modes.js';
import { Native } from './native.js';

/** Writes the current mode's name into the title bar. */
export function showModeName(mode) {
  const name = document.getElementById('modeName');
  if (name) name.textContent = App.t(`mode.${mode}`);
}

function showView(mode) {
  const id = viewId(mode);
  for (const view of document.querySelectorAll('#stage > .view')) {
    view.classList.toggle('active', view.id === id);
  }
}

function highlightDrawerButton(mode) {
  for (const button of document.querySelectorAll('#drawer [data-mode]')) {
    const current = button.dataset.mode === mode;
    button.classList.toggle('active', current);
    if (current) button.setAttribute('aria-current', 'page');
    else button.removeAttribute('aria-current');
  }
}

/** The calculator mode last shown (or the one to start in): where a carried value goes. */
export function lastCalcMode() {
  return inputMode();
}

// Whether a mode shown now is announced with the "mode" event: the start-up
// announces its first mode when the window shows.
let announce = true;

/**
 * The application's part of showing a mode, after the mode setting changed:
 * drawer, title, view, window size and the "mode" event.
 * @param {string} mode
 */
export function showMode(mode) {
  highlightDrawerButton(mode);
  showModeName(mode);
  showView(mode);
  closeDrawer();
  Native.ensureMinSize();
  if (announce) App.emit('mode', mode);
}

/** The only way the mode changes: a calculator mode through the calculator's action. */
export function setMode(mode, options = {}) {
  const next = isMode(mode) ? mode : 'standard';
  announce = !options.silent;
  try {
    if (isCalcMode(next)) {
      act(`mode:${next}`);
    } else {
      App.S.mode = next;
      App.save();
      showMode(next);
    }
  } finally {
    announce = true;
  }
}
