// The mode switch: drawer highlight, mode name, visible view, the calculator's
// keypad and input, and the window's minimum size.
import { App } from './app.js';
import { act, buildKeypad, render } from '../calculator/index.js';
import { closeDrawer } from './drawer.js';
import { CALC_MODES, isCalcMode, isMode, viewId } from './modes.js';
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

function showCalculator(mode) {
  const view = document.getElementById('view-calc');
  for (const m of CALC_MODES) view?.classList.toggle(`mode-${m}`, m === mode);
  buildKeypad();
  render();
}

// The calculator mode the input was typed in; the other views leave it alone.
let inputMode = isCalcMode(App.S.mode) ? App.S.mode : 'standard';

/** The calculator mode last shown (or the one to start in): where a carried value goes. */
export function lastCalcMode() {
  return inputMode;
}

/**
 * The only way the mode changes. Programmer and real-number input never
 * cross over, so entering a calculator mode across that line from the one
 * the input was typed in empties the calculator's input; a visit to another
 * view (settings, a tool, the plotter) keeps it.
 */
export function setMode(mode, options = {}) {
  const next = isMode(mode) ? mode : 'standard';
  App.S.mode = next;
  App.save();
  highlightDrawerButton(next);
  showModeName(next);
  showView(next);
  if (isCalcMode(next)) {
    if ((inputMode === 'programmer') !== (next === 'programmer')) act('clr');
    inputMode = next;
    showCalculator(next);
  }
  closeDrawer();
  Native.ensureMinSize();
  if (!options.silent) App.emit('mode', next);
}
