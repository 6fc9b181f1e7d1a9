// Sampling of one curve across the canvas: two samples per pixel column,
// the pen lifted at gaps and at jumps that can only be asymptotes, and the
// roots between neighbouring samples of opposite sign.
import { bisectRoot, isRoot, sign } from './roots.js';
import { visibleWindow, worldX } from './view.js';

export const SKIP = 0;
export const MOVE = 1;
export const LINE = 2;

/** Points of interest collected per draw, all curves together. */
export const ROOT_LIMIT = 40;

const SAMPLES_PER_PX = 2;
// A jump of more than two canvas heights is taken for an asymptote.
const JUMP_HEIGHTS = 2;
// A change of sign across more than five visible heights is a pole.
const POLE_HEIGHTS = 5;
const CLAMP_PX = 10000;
// A segment whose ends both lie this far beyond the same edge is invisible,
// also with its glow; the pen moves there instead of drawing.
const OFF_CANVAS_PX = 16;
// Bisections per curve that may end on something that is not a root (a
// pole, a gap) before the curve stops looking; wild oscillation would
// otherwise bisect at every sample.
const MAX_ROOT_TRIES = 200;

/**
 * @typedef {{ x: number, y: number, kind: 'root' | 'max' | 'min', curve: number }} Point
 * @typedef {{ length: number, px: Float32Array, py: Float32Array, op: Uint8Array }} Path
 */

/** @type {Path} */
let path = { length: 0, px: new Float32Array(0), py: new Float32Array(0), op: new Uint8Array(0) };

// One path is reused from curve to curve; a caller strokes it before it
// samples the next curve.
function pathFor(length) {
  if (path.op.length < length) {
    path = {
      length,
      px: new Float32Array(length),
      py: new Float32Array(length),
      op: new Uint8Array(length),
    };
  }
  path.length = length;
  return path;
}

function offCanvas(py, prevPy, h) {
  const top = -OFF_CANVAS_PX;
  const bottom = h + OFF_CANVAS_PX;
  return (py < top && prevPy < top) || (py > bottom && prevPy > bottom);
}

/**
 * Samples f at N + 1 columns, N = ceil(2w), and collects its roots into
 * `points` while fewer than ROOT_LIMIT points are there.
 * @param {(x: number) => number} f
 * @param {import('./state.js').View} view
 * @param {number} w canvas width in CSS px
 * @param {number} h canvas height in CSS px
 * @param {Point[]} points the draw's points of interest so far
 * @param {number} curve the entry's list position
 * @returns {Path} screen points, each a SKIP, a MOVE (pen down) or a LINE;
 *   segments that lie wholly above or below the canvas are moves; valid
 *   until the next call
 */
export function sampleCurve(f, view, w, h, points, curve) {
  const n = Math.ceil(SAMPLES_PER_PX * w);
  const { y0, y1 } = visibleWindow(view, w, h);
  const poleJump = POLE_HEIGHTS * (y1 - y0);
  const jump = JUMP_HEIGHTS * h;
  const out = pathFor(n + 1);
  let down = false;
  let hasPrevious = false;
  let prevV = 0;
  let prevX = 0;
  let prevPy = 0;
  let tries = 0;
  for (let k = 0; k <= n; k++) {
    const p = (k * w) / n;
    const x = worldX(view, w, p);
    const v = f(x);
    if (!Number.isFinite(v)) {
      out.op[k] = SKIP;
      down = false;
      hasPrevious = false;
      continue;
    }
    const py = h / 2 - (v - view.cy) * view.scale;
    if (down && Math.abs(py - prevPy) > jump) down = false;
    out.px[k] = p;
    out.py[k] = Math.min(CLAMP_PX, Math.max(-CLAMP_PX, py));
    out.op[k] = down && !offCanvas(py, prevPy, h) ? LINE : MOVE;
    down = true;
    if (
      hasPrevious &&
      sign(v) !== sign(prevV) &&
      Math.abs(v - prevV) < poleJump &&
      points.length < ROOT_LIMIT &&
      tries < MAX_ROOT_TRIES
    ) {
      const root = bisectRoot(f, prevX, x, prevV);
      if (isRoot(f, root, prevV, v)) points.push({ x: root, y: 0, kind: 'root', curve });
      else tries++;
    }
    prevPy = py;
    prevV = v;
    prevX = x;
    hasPrevious = true;
  }
  return out;
}
