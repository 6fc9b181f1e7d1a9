// Grid steps, the lines of a grid and the texts of tick labels.

const GRID_PX = 80;
const MINOR_PARTS = 5;
// More lines than this cannot be told apart on any canvas; the cap also
// bounds a grid whose end points have lost their precision.
const MAX_LINES = 2000;
const MAX_LABEL_DECIMALS = 10;

// 10^e computed so that negative powers are the doubles nearest 0.1, 0.01, …
function powerOfTen(e) {
  return e >= 0 ? 10 ** e : 1 / 10 ** -e;
}

/**
 * Major and minor grid steps for a scale in pixels per unit: a 1, 2 or 5
 * times a power of ten near 80 pixels, and a fifth of it.
 * @param {number} scale
 * @returns {{ major: number, minor: number }}
 */
export function niceStep(scale) {
  const raw = GRID_PX / scale;
  const e = Math.floor(Math.log10(raw));
  const m = raw / powerOfTen(e);
  let factor = 10;
  if (m < 1.5) factor = 1;
  else if (m < 3.5) factor = 2;
  else if (m < 7.5) factor = 5;
  const major = e >= 0 ? factor * powerOfTen(e) : factor / 10 ** -e;
  return { major, minor: major / MINOR_PARTS };
}

/**
 * The multiples of step from the first at or after `from` up to `to`
 * inclusive. Counted by index, so that a range where adding the step no
 * longer changes the value still ends.
 * @returns {number[]}
 */
export function gridValues(from, to, step) {
  const first = Math.ceil(from / step);
  const last = Math.floor(to / step);
  const count = Math.min(MAX_LINES, last - first + 1);
  if (!(count > 0)) return [];
  const values = new Array(count);
  for (let i = 0; i < count; i++) values[i] = (first + i) * step;
  return values;
}

/**
 * Rounds v to the decimals the major step needs (at most 10), so that the
 * float noise of multiples never shows.
 */
export function roundToStep(v, step) {
  const decimals = Math.min(MAX_LABEL_DECIMALS, Math.max(0, -Math.floor(Math.log10(step))));
  const f = 10 ** decimals;
  const scaled = v * f;
  // Beyond 2^53 every double is a whole number already.
  return Math.abs(scaled) < 2 ** 53 ? Math.round(scaled) / f : v;
}

/**
 * The label of grid value v at major step `step`, without digit grouping.
 * @param {(v: number, extra?: object) => string} fmt the application's formatter
 */
export function tickLabel(v, step, fmt) {
  return fmt(roundToStep(v, step), { grouping: false });
}
