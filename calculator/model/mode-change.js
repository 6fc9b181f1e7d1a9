// The calculator's mode change. Programmer and real-number input never cross
// over, so entering a calculator mode across that line from the one the
// input was typed in empties the input; a visit to another view (a tool, the
// settings) in between keeps it.
import { record } from './calc-record.js';
import { changeSettings } from './model-ports.js';
import { setExpr } from './editing.js';
import { REFUSED } from './outcomes.js';
import { isCalcMode } from './vocabulary.js';
import { ui } from './ui-hooks.js';

/**
 * Makes `mode` the current mode and the one the input belongs to, and has
 * the view show it; the caller's action redraws the display.
 * @param {string} mode one of the calculator modes
 */
export function enterMode(mode) {
  if ((record.inputMode === 'programmer') !== (mode === 'programmer')) setExpr('');
  record.inputMode = mode;
  changeSettings({ mode });
  ui.modeChanged(mode);
}

/**
 * The `mode:` action: the mode switch's choice of a calculator mode.
 * @param {string} mode
 */
export function changeMode(mode) {
  if (!isCalcMode(mode)) return REFUSED;
  enterMode(mode);
}
