// The hover read-out's content and placement: a head line with x, one row
// per shown curve with its value there (and one with its slope, when the
// slope is shown), in a box beside the cursor line that keeps clear of the
// canvas edges and of the view buttons.
import { derivative } from './slope.js';

const HEAD_DIGITS = 6;
// A numerical slope is good to about ten digits.
const SLOPE_DIGITS = 10;
const PAD_X = 34;
const PAD_Y = 22;
const ROW_H = 18;
const GAP = 14;
const EDGE = 8;
// The column of view buttons along the right edge.
const BUTTONS_W = 54;

/**
 * @typedef {{ curve: number, y: number, text: string, slope?: boolean }} HoverRow
 */

/**
 * The head line and the rows at world x: every entry that is on, compiled
 * and finite there, numbered by its place in the whole list; y1′ after y1
 * for an entry whose slope is shown.
 * @param {import('./state.js').FunctionEntry[]} fns
 * @param {import('./compile.js').Slot[]} slots
 * @param {number} x
 * @param {(v: number, extra?: object) => string} fmt
 * @returns {{ head: string, rows: HoverRow[] }}
 */
export function hoverContent(fns, slots, x, fmt) {
  const rows = [];
  slots.forEach((f, i) => {
    if (!fns[i]?.on || typeof f !== 'function') return;
    const y = f(x);
    if (Number.isFinite(y)) rows.push({ curve: i, y, text: `y${i + 1} = ${fmt(y)}` });
    const slope = fns[i].d ? derivative(f)(x) : NaN;
    if (Number.isFinite(slope)) {
      rows.push({
        curve: i,
        y: slope,
        text: `y${i + 1}′ = ${fmt(slope, { digits: SLOPE_DIGITS })}`,
        slope: true,
      });
    }
  });
  return { head: `x = ${fmt(x, { digits: HEAD_DIGITS })}`, rows };
}

/**
 * The box for a pointer at (hx, hy) on a w × h canvas, given the width of
 * its widest text.
 * @returns {{ left: number, top: number, width: number, height: number }}
 */
export function hoverBox(hx, hy, w, h, textWidth, rowCount) {
  const width = textWidth + PAD_X;
  const height = PAD_Y + ROW_H * rowCount;
  let left = hx + GAP;
  if (left + width > w - BUTTONS_W) left = hx - width - GAP;
  const top = Math.max(EDGE, Math.min(hy - height / 2, h - height - EDGE));
  return { left, top, width, height };
}
