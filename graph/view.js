// The view transform between world units and the canvas's CSS pixels, and
// the view changes of panning and zooming. A view is { cx, cy, scale }: the
// world point at the canvas centre and the pixels per world unit.
import { clampScale } from './state.js';

/**
 * @typedef {import('./state.js').View} View
 * @typedef {{ x0: number, x1: number, y0: number, y1: number }} Window
 */

/** Screen x of world x on a canvas w pixels wide. */
export function screenX(view, w, x) {
  return w / 2 + (x - view.cx) * view.scale;
}

/** Screen y of world y on a canvas h pixels high. */
export function screenY(view, h, y) {
  return h / 2 - (y - view.cy) * view.scale;
}

/** World x of pixel column p. */
export function worldX(view, w, p) {
  return view.cx + (p - w / 2) / view.scale;
}

/** World y of pixel row q. */
export function worldY(view, h, q) {
  return view.cy - (q - h / 2) / view.scale;
}

/**
 * The world rectangle the canvas shows.
 * @returns {Window}
 */
export function visibleWindow(view, w, h) {
  return {
    x0: worldX(view, w, 0),
    x1: worldX(view, w, w),
    y0: view.cy - h / 2 / view.scale,
    y1: view.cy + h / 2 / view.scale,
  };
}

/**
 * The view after a drag that moved the pointer by (dx, dy) pixels from where
 * it started; the plane follows the pointer.
 * @param {{ cx: number, cy: number }} start the centre at pointer down
 */
export function panned(start, scale, dx, dy) {
  return finiteOr(start, { cx: start.cx - dx / scale, cy: start.cy + dy / scale, scale });
}

/**
 * The view zoomed by `factor` around pixel (px, py), which keeps its world
 * point; the scale stays within its limits.
 * @param {View} view
 */
export function zoomedAt(view, w, h, px, py, factor) {
  const wx = worldX(view, w, px);
  const wy = worldY(view, h, py);
  const scale = clampScale(view.scale * factor);
  if (!(scale > 0)) return view;
  return finiteOr(view, {
    cx: wx - (px - w / 2) / scale,
    cy: wy + (py - h / 2) / scale,
    scale,
  });
}

// A step that would leave the doubles keeps the view where it was.
function finiteOr(previous, next) {
  if (Number.isFinite(next.cx) && Number.isFinite(next.cy)) return next;
  return { cx: previous.cx, cy: previous.cy, scale: next.scale };
}
