// The calculator's surface towards the shell. The shell (mode switch, start-up,
// side panel, key handler) reaches the calculator only through these names,
// each re-exported from the module that implements it: the input model, the
// display and lists, the keypad and keyboard.

/**
 * The calculator record (expression, caret, finished flag, error, answers,
 * lists), and its load from the shell's settings and store at start-up.
 */
export { record, loadCalculator } from './model/calc-record.js';

/** Carries out one action string; returns its outcome word. */
export { act } from './model/actions.js';

/**
 * The display: `render(commit, error)` redraws it and plays the commit or
 * shake animation; `fitResult()` fits the result text to its line (after
 * resizes and zoom changes).
 */
export { render } from './view/display.js';
export { fitResult } from './view/result-fit.js';

/** The side panel's lists; `renderMemory` also updates the memory row and chip. */
export { renderHistory } from './view/history-list.js';
export { renderMemory } from './view/memory-list.js';

/** The side panel's clear button, for the history and the memory tab, and its undo. */
export { clearHistory, restoreHistory } from './model/history-entries.js';
export { clearMemory, restoreMemory } from './model/memory-stack.js';

/** The keypad: rebuilt from the current mode's layout; its start-up wiring. */
export { buildKeypad, wireKeypad } from './view/keypad.js';

/** Start-up wiring of the display, the lists and the memory row. */
export { wireDisplay } from './view/view-wiring.js';

/** The calculator's part of the key-down handler; true when it used the key. */
export { onCalcKey } from './view/calculator-keys.js';
