// The plotter's persisted state: the function list (with each entry's slope
// switch), the view (centre and pixels per unit), the table of values and
// the traced x, read from and written to `tl.graph` whole. A stored field
// of the wrong shape gives way to its default, so hostile storage can neither
// stop the page nor make a draw run away.

export const MIN_SCALE = 0.001;
export const MAX_SCALE = 1e6;
export const DEFAULT_SCALE = 50;

// Beyond these a stored list is taken for damage, not for the user's work;
// the add button and the input fields keep the user inside them.
export const MAX_FUNCTIONS = 30;
export const MAX_SOURCE_LENGTH = 1000;

/**
 * @typedef {{ src: string, on: boolean, d: boolean }} FunctionEntry
 *   d: the slope is drawn
 * @typedef {{ cx: number, cy: number, scale: number }} View
 * @typedef {{ on: boolean, start: string, step: string }} Table
 *   start and step as typed; blank follows the grid
 * @typedef {View & { fns: FunctionEntry[], table: Table, trace: string }} GraphState
 *   trace: the x typed to read every curve at, blank for none
 */

/** @returns {FunctionEntry} */
export const blankEntry = (src = '') => ({ src, on: true, d: false });

/** @returns {FunctionEntry[]} */
export function defaultFunctions() {
  return [blankEntry('sin(x)'), blankEntry('x^2/4-1'), blankEntry()];
}

/** @returns {GraphState} */
export function defaultState() {
  return {
    fns: defaultFunctions(),
    cx: 0,
    cy: 0,
    scale: DEFAULT_SCALE,
    table: { on: false, start: '', step: '' },
    trace: '',
  };
}

/** The scale held within its limits. */
export function clampScale(scale) {
  return Math.min(MAX_SCALE, Math.max(MIN_SCALE, scale));
}

function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function isEntry(entry) {
  return (
    isRecord(entry) &&
    typeof entry.src === 'string' &&
    entry.src.length <= MAX_SOURCE_LENGTH &&
    typeof entry.on === 'boolean'
  );
}

const isText = (value) => typeof value === 'string' && value.length <= MAX_SOURCE_LENGTH;

function restoreTable(stored) {
  const table = defaultState().table;
  if (!isRecord(stored)) return table;
  if (typeof stored.on === 'boolean') table.on = stored.on;
  if (isText(stored.start)) table.start = stored.start;
  if (isText(stored.step)) table.step = stored.step;
  return table;
}

function validFunctions(fns) {
  return Array.isArray(fns) && fns.length > 0 && fns.length <= MAX_FUNCTIONS && fns.every(isEntry);
}

/**
 * The defaults with each well-formed stored field put in their place.
 * @param {unknown} stored the parsed `tl.graph` item
 * @returns {GraphState}
 */
export function restoreState(stored) {
  const state = defaultState();
  if (!isRecord(stored)) return state;
  if (validFunctions(stored.fns)) {
    state.fns = stored.fns.map((entry) => ({ src: entry.src, on: entry.on, d: entry.d === true }));
  }
  state.table = restoreTable(stored.table);
  if (isText(stored.trace)) state.trace = stored.trace;
  if (Number.isFinite(stored.cx)) state.cx = stored.cx;
  if (Number.isFinite(stored.cy)) state.cy = stored.cy;
  if (Number.isFinite(stored.scale) && stored.scale > 0) state.scale = clampScale(stored.scale);
  return state;
}
