// The calculator's surface towards the shell. The shell (mode switch, start-up,
// side panel, key handler) reaches the calculator only through these names.
// Each stub below is replaced by a re-export from the module that implements
// it: the input model, the display and lists, the keypad and keyboard.

/** The calculator record: expression, caret, finished flag, error, answers. */
export const calc = { expr: '', caret: 0, done: false, error: null };

/** Carries out one action string; returns its outcome word. */
export function act(_action) {
  return 'error';
}

/** Empties the input when the mode crosses between programmer and real modes. */
export function resetInput() {
  Object.assign(calc, { expr: '', caret: 0, done: false, error: null });
}

/** Redraws the display; `commit` and `error` play their animations. */
export function render(_commit, _error) {}

/** Fits the result text to its line (after resizes and zoom changes). */
export function fitResult() {}

export function renderHistory() {}

export function renderMemory() {}

/** The side panel's clear button, for the history and the memory tab. */
export function clearHistory() {}

export function clearMemory() {}

export function buildKeypad() {}

/** Start-up wiring of the keypad and memory row, and of the display. */
export function wireKeypad() {}

export function wireDisplay() {}

/** The calculator's part of the key-down handler; true when it used the key. */
export function onCalcKey(_event) {
  return false;
}
