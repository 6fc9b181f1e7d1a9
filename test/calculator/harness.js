// Shared set-up of the calculator tests: a Map-backed local storage, the
// real engine, the App facade whose settings and store the model is loaded
// with and whose texts and number formats the view is given, and spies in
// the model's hooks. Each test file runs in its own
// process, so module state never leaks between files.
import { beforeEach } from 'node:test';

export function fakeStorage(items = {}) {
  const map = new Map(Object.entries(items));
  return {
    map,
    getItem: (key) => (map.has(key) ? map.get(key) : null),
    setItem: (key, value) => map.set(key, String(value)),
    removeItem: (key) => map.delete(key),
    clear: () => map.clear(),
  };
}

export function useStorage(items) {
  const storage = fakeStorage(items);
  Object.defineProperty(globalThis, 'localStorage', {
    value: storage,
    configurable: true,
    writable: true,
  });
  return storage;
}

export const storage = useStorage();
globalThis.Engine = await import('../../engine/index.js');
export const { App } = await import('../../shell/app.js');
const { record, loadCalculator } = await import('../../calculator/model/calc-record.js');
const { DEFAULTS } = await import('../../shell/settings.js');
// The record as the model starts it, lists apart: what each test starts from.
const RECORD = Object.fromEntries(
  Object.entries(record).filter(([key]) => key !== 'history' && key !== 'memory'),
);
const { ui } = await import('../../calculator/model/ui-hooks.js');
export const { act } = await import('../../calculator/model/actions.js');
const { useViewContext } = await import('../../calculator/view/view-context.js');
const { memoryToastText } = await import('../../calculator/view/memory-list.js');
const { calculatorContext } = await import('../../shell/calculator-context.js');
export { record as calc, ui as view };

// What the view takes from the shell, as start-up hands it over.
useViewContext(calculatorContext());

/** Loads the model with the shell's settings and store, as start-up does. */
export function loadModel() {
  loadCalculator({ settings: App.S, save: () => App.save(), store: App.store });
}
loadModel();

/** Every call of a display hook since the last reset, as [hook, ...args]. */
export const viewCalls = [];
for (const hook of ['render', 'rebuildKeypad', 'historyChanged', 'memoryChanged', 'renderProg']) {
  ui[hook] = (...args) => viewCalls.push([hook, ...args]);
}

export const toasts = [];
ui.memoryToast = (code, value) => toasts.push(memoryToastText(code, value));

/** The modes the view was asked to show. */
export const modeSwitches = [];
ui.modeChanged = (mode) => {
  modeSwitches.push(mode);
  viewCalls.push(['modeChanged', mode]);
};

// The settings the model reads, at their defaults.
const SETTINGS = Object.fromEntries(
  ['mode', 'angle', 'fe', 'base', 'word'].map((key) => [key, DEFAULTS[key]]),
);

/**
 * Puts the model into a known state. `expr` puts the caret at its end unless
 * `caret` is given.
 */
export function setUp({ settings = {}, ...start } = {}) {
  Object.assign(App.S, SETTINGS, settings);
  Object.assign(record, RECORD, { inputMode: App.S.mode }, start);
  if (start.caret === undefined) record.caret = record.expr.length;
  record.history.length = 0;
  record.memory.length = 0;
  storage.clear();
  viewCalls.length = 0;
  toasts.length = 0;
  modeSwitches.length = 0;
}

beforeEach(() => setUp());

/** Runs space-separated actions; returns the outcome of the last one. */
export function run(actions) {
  let outcome;
  for (const action of splitActions(actions)) outcome = act(action);
  return outcome;
}

// "op: mod " keeps its spaces: a space inside an argument is marked as "␣".
function splitActions(actions) {
  return actions
    .split(' ')
    .filter(Boolean)
    .map((a) => a.replaceAll('␣', ' '));
}

/** A history entry as equals makes it in the programmer mode: FF, a byte of −1. */
export const PROGRAMMER_ENTRY = Object.freeze({
  expr: 'FF',
  result: 'FF',
  ts: 1,
  angle: 'deg',
  prog: true,
  base: 16,
  word: 'byte',
  raw: '-1',
});

export function stored(name) {
  const text = storage.getItem(`tl.${name}`);
  return text == null ? undefined : JSON.parse(text);
}
