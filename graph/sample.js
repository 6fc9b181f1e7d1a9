// Sampling of one curve across the canvas, or across some of its columns:
// two samples per pixel column, the pen lifted at gaps and at jumps that can
// only be asymptotes. The values are kept beside the screen points, so the
// search for roots and intersections reads them instead of evaluating again.
import { worldX } from './view.js';

export const SKIP = 0;
export const MOVE = 1;
export const LINE = 2;

const SAMPLES_PER_PX = 2;
// A jump of more than two canvas heights is taken for an asymptote.
const JUMP_HEIGHTS = 2;
const CLAMP_PX = 10000;
// A segment whose ends both lie this far beyond the same edge of the canvas
// (or of the rows asked for) is invisible, also with its glow; the pen moves
// there instead of drawing.
const OFF_CANVAS_PX = 16;

/**
 * @typedef {{ x: number, y: number, kind: 'root' | 'max' | 'min' | 'cross', curve: number, other?: number }} Point
 * @typedef {{ length: number, px: Float32Array, py: Float32Array, op: Uint8Array }} Path
 * @typedef {Path & { xs: Float64Array, vs: Float64Array }} Samples
 * @typedef {{ from?: number, to?: number, top?: number, bottom?: number, perPx?: number }} Sampling
 */

function emptySamples(length) {
  return {
    length,
    px: new Float32Array(length),
    py: new Float32Array(length),
    op: new Uint8Array(length),
    xs: new Float64Array(length),
    vs: new Float64Array(length),
  };
}

function offRows(py, prevPy, top, bottom) {
  return (py < top && prevPy < top) || (py > bottom && prevPy > bottom);
}

/**
 * Samples f at the columns k × w / N, N = ceil(perPx × w), that lie within
 * [from, to] (the whole width unless told): a strip sampled apart meets the
 * whole canvas's samples exactly.
 * @param {(x: number) => number} f
 * @param {import('./state.js').View} view
 * @param {number} w canvas width in CSS px
 * @param {number} h canvas height in CSS px
 * @param {Sampling} [part] the columns and the rows drawn, in CSS px (the
 *   whole canvas unless told), and the density (two samples per pixel
 *   unless told)
 * @returns {Samples} screen points, each a SKIP (no value), a MOVE (pen
 *   down) or a LINE; segments wholly above or below the rows are moves;
 *   xs and vs hold each sample's world x and value (NaN for a gap)
 */
export function sampleCurve(f, view, w, h, part = {}) {
  const n = Math.ceil((part.perPx ?? SAMPLES_PER_PX) * w);
  const first = Math.max(0, Math.floor(((part.from ?? 0) * n) / w));
  const last = Math.min(n, Math.ceil(((part.to ?? w) * n) / w));
  const top = (part.top ?? 0) - OFF_CANVAS_PX;
  const bottom = (part.bottom ?? h) + OFF_CANVAS_PX;
  const jump = JUMP_HEIGHTS * h;
  const out = emptySamples(Math.max(0, last - first + 1));
  let down = false;
  let prevPy = 0;
  for (let k = first, j = 0; k <= last; k++, j++) {
    const p = (k * w) / n;
    const x = worldX(view, w, p);
    const v = f(x);
    out.xs[j] = x;
    out.px[j] = p;
    if (!Number.isFinite(v)) {
      out.vs[j] = NaN;
      out.op[j] = SKIP;
      down = false;
      continue;
    }
    out.vs[j] = v;
    const py = h / 2 - (v - view.cy) * view.scale;
    if (down && Math.abs(py - prevPy) > jump) down = false;
    out.py[j] = Math.min(CLAMP_PX, Math.max(-CLAMP_PX, py));
    out.op[j] = down && !offRows(py, prevPy, top, bottom) ? LINE : MOVE;
    down = true;
    prevPy = py;
  }
  return out;
}
