// The calculator's surface towards the shell. The shell (start-up, mode
// switch, side panel, settings reset, key handler) reaches the calculator
// only through these names, each re-exported from the module that implements
// it. The calculator imports nothing of the shell: the model takes its ports
// at `loadCalculator`, the view its context at `wireCalculatorView`.
import { record } from './model/calc-record.js';

/**
 * The calculator record (expression, caret, finished flag, error, answers,
 * lists), and its load from the shell's settings and store at start-up.
 */
export { record, loadCalculator } from './model/calc-record.js';

/**
 * Carries out one action string; returns its outcome word. Every change of
 * the record is one: keys, memory, clearing a list (`clearlist:`), its undo
 * (`undoclear:`), the settings reset (`defaults`), the mode (`mode:`).
 */
export { act } from './model/actions.js';

/** The settings the calculator owns besides the mode, at their defaults. */
export { CALC_SETTING_DEFAULTS } from './model/model-ports.js';

/** The calculator modes. */
export { CALC_MODES, isCalcMode } from './model/vocabulary.js';

/** The calculator mode the current input was typed in: where a carried value goes. */
export function inputMode() {
  return record.inputMode;
}

/** The view's start-up wiring, given what it takes from the application. */
export { wireCalculatorView } from './view/view-wiring.js';

/** @typedef {import('./view/view-context.js').ViewContext} ViewContext */

/** The display's redraw from the record (after a change made outside `act`, as tests do). */
export { render } from './view/display.js';

/** The calculator's part of the key-down handler; true when it used the key. */
export { onCalcKey } from './view/calculator-keys.js';
