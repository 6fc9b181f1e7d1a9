// The calculator view's part of a mode change: the view's mode class (the
// keypad's and the display's look per mode), the keypad of the mode, and the
// application's own part (drawer, title, visible view, window size).
import { context } from './view-context.js';
import { buildKeypad } from './keypad.js';
import { CALC_MODES } from '../model/vocabulary.js';

/** @param {string} mode */
export function showCalcMode(mode) {
  const view = document.getElementById('view-calc');
  for (const m of CALC_MODES) view?.classList.toggle(`mode-${m}`, m === mode);
  buildKeypad();
  context.showMode(mode);
}
