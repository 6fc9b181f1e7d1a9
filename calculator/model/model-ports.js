// What the calculator model takes from the shell: the live settings record
// it reads (mode, angle, fe, base, word) and changes (angle, fe, base, word),
// its save, and the store behind tl.ans, tl.history and tl.memory. The shell
// hands them over when it loads the calculator; until then the defaults
// hold and nothing is stored.

/**
 * @typedef {{mode: string, angle: string, fe: boolean, base: number, word: string}} CalcSettings
 * @typedef {{get(name: string, fallback: unknown): unknown, set(name: string, value: unknown): void}} Store
 * @typedef {{settings: CalcSettings, save(): void, store: Store}} ShellParts
 */

/**
 * The settings the calculator owns besides the mode, at their defaults: the
 * settings reset puts them back through the `defaults` action.
 */
export const CALC_SETTING_DEFAULTS = Object.freeze({
  angle: 'deg',
  fe: false,
  base: 10,
  word: 'qword',
});

/** @type {ShellParts} */
let shell = {
  settings: { mode: 'standard', ...CALC_SETTING_DEFAULTS },
  save() {},
  store: { get: (_name, fallback) => fallback, set() {} },
};

/** @param {ShellParts} parts */
export function useShell(parts) {
  shell = parts;
}

/**
 * The live settings record; the model reads it and changes it only through
 * `changeSettings`.
 * @returns {Readonly<CalcSettings>}
 */
export function settings() {
  return shell.settings;
}

/**
 * Changes settings and saves the record.
 * @param {Partial<CalcSettings>} changes
 */
export function changeSettings(changes) {
  Object.assign(shell.settings, changes);
  shell.save();
}

/** The store of the model's own items. */
export function store() {
  return shell.store;
}

export function isProgrammer() {
  return shell.settings.mode === 'programmer';
}
