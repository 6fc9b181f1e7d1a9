// Local maxima and minima of one curve inside the visible window: a scan of
// central differences at 399 inner points, each change of their sign
// narrowed down by bisection with a finer difference.
import { sign } from './roots.js';

/** Points of interest collected per draw, all curves together. */
export const EXTREMUM_LIMIT = 60;

const INTERVALS = 400;
const ITERATIONS = 40;
// The probe is a quarter of the scan spacing; the bisection's is 50 times finer.
const PROBE_PER_SPACING = 4;
const FINE_PROBE = 50;

/**
 * @param {(x: number) => number} f
 * @param {import('./view.js').Window} win the visible window
 * @param {import('./sample.js').Point[]} points the draw's points so far
 * @param {number} curve the entry's list position
 */
export function scanExtrema(f, win, points, curve) {
  const { x0, x1, y0, y1 } = win;
  const spacing = (x1 - x0) / INTERVALS;
  const e = spacing / PROBE_PER_SPACING;
  let pd = NaN;
  for (let k = 1; k < INTERVALS; k++) {
    const x = x0 + ((x1 - x0) * k) / INTERVALS;
    const d = f(x + e) - f(x - e);
    if (Number.isFinite(pd) && Number.isFinite(d) && d !== 0 && sign(d) !== sign(pd)) {
      if (points.length >= EXTREMUM_LIMIT) return;
      const xm = narrow(f, x - spacing, x, pd, e / FINE_PROBE);
      const ym = f(xm);
      if (Number.isFinite(ym) && y0 < ym && ym < y1) {
        points.push({ x: xm, y: ym, kind: pd > 0 ? 'max' : 'min', curve });
      }
    }
    if (Number.isFinite(d)) pd = d;
  }
}

// Bisection on the sign of the fine difference; where it still has the sign
// of the slope before the turn, the turn lies further right.
function narrow(f, a, b, pd, probe) {
  const sp = sign(pd);
  let lo = a;
  let hi = b;
  for (let i = 0; i < ITERATIONS; i++) {
    const m = (lo + hi) / 2;
    if (sign(f(m + probe) - f(m - probe)) === sp) lo = m;
    else hi = m;
  }
  return (lo + hi) / 2;
}
