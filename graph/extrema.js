// Local maxima and minima of one curve over the visible x range: a scan of
// central differences at 401 points, edges included, each change of slope
// direction (a flat stretch in between counts, a zero slope is no direction)
// narrowed down by bisection with a finer difference. A turn whose
// neighbourhood holds a jump or a pole is no extremum; one whose value lies
// within the zero tolerance is a double root. Double roots alone can also be
// read from samples already taken (where two curves touch), which costs
// evaluations only for the few turns that come near zero.
import { sign } from './roots.js';

const INTERVALS = 400;
const ITERATIONS = 40;
const JUMP_ITERATIONS = 60;
// The probe is a quarter of the scan spacing; the bisection's is 50 times finer.
const PROBE_PER_SPACING = 4;
const FINE_PROBE = 50;

/**
 * Whether f is continuous around x, within r either side: the half with the
 * larger change is followed down to neighbouring doubles, where a jump
 * keeps its height and a continuous curve leaves none.
 * @param {(x: number) => number} f
 * @param {number} tol the largest change left that counts as none
 */
export function continuousNear(f, x, r, tol) {
  let a = x - r;
  let b = x + r;
  let fa = f(a);
  let fb = f(b);
  for (let i = 0; i < JUMP_ITERATIONS; i++) {
    const m = (a + b) / 2;
    if (m === a || m === b) break;
    const fm = f(m);
    if (!Number.isFinite(fm)) return false;
    if (!(Math.abs(fm - fa) < Math.abs(fb - fm))) {
      b = m;
      fb = fm;
    } else {
      a = m;
      fa = fm;
    }
  }
  return Math.abs(fb - fa) <= tol;
}

/**
 * The turns of f over the window, left to right, at most `limit`: maxima
 * and minima strictly inside the visible height, and double roots (kind
 * "root", y = 0) wherever the y axis lies.
 * @param {(x: number) => number} f
 * @param {import('./view.js').Window} win the visible window
 * @param {number} tol the zero tolerance
 * @param {number} limit
 * @returns {{ x: number, y: number, kind: 'root' | 'max' | 'min' }[]}
 */
export function scanExtrema(f, win, tol, limit) {
  const { x0, x1, y0, y1 } = win;
  const spacing = (x1 - x0) / INTERVALS;
  const e = spacing / PROBE_PER_SPACING;
  const found = [];
  let pd = NaN;
  let px = NaN;
  // Zero differences since the last slope: more than one is a flat stretch
  // (a smooth turn can give one, where the probes fall either side of it).
  let zeros = 0;
  for (let k = 0; k <= INTERVALS && found.length < limit; k++) {
    const x = x0 + ((x1 - x0) * k) / INTERVALS;
    const d = f(x + e) - f(x - e);
    if (!Number.isFinite(d)) {
      // A gap breaks the slope's history: a turn across it is none.
      pd = NaN;
      zeros = 0;
      continue;
    }
    if (d === 0) {
      zeros++;
      continue;
    }
    if (Number.isFinite(pd) && sign(d) !== sign(pd)) {
      const turn = turnBetween(f, px, x, pd, zeros > 1 ? e / FINE_PROBE : 0, e, tol);
      if (turn && (turn.kind === 'root' || (y0 < turn.y && turn.y < y1))) found.push(turn);
    }
    pd = d;
    px = x;
    zeros = 0;
  }
  return found;
}

// The turn after the last slope pd (at a) and before b, or null at a jump.
// Across a flat stretch the narrowing stops a probe's width inside it.
function turnBetween(f, a, b, pd, inset, e, tol) {
  const xm = narrow(f, a, b, pd, e / FINE_PROBE) - inset;
  const ym = f(xm);
  if (!Number.isFinite(ym) || !continuousNear(f, xm, e, tol)) return null;
  if (Math.abs(ym) <= tol) return { x: xm, y: 0, kind: 'root' };
  return { x: xm, y: ym, kind: pd > 0 ? 'max' : 'min' };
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

/**
 * The double roots of f found from its samples, left to right, at most
 * `limit`: the turns of the sampled values (the same rules as the scan's,
 * the slope between neighbouring samples; f is evaluated half a sample
 * spacing beyond either end, so turns at the edges count) that come near
 * enough to zero to hold one, each narrowed down on f. Near a turn of a
 * smooth f the sampled values differ from its value by less than their
 * own changes there, so a turn whose samples all lie further from zero
 * than twice those changes and the tolerance cannot be a double root; nor
 * can a turn across a change of more than the visible height between
 * neighbouring samples (a pole, a jump), where the curve stands upright.
 * @param {(x: number) => number} f
 * @param {{ length: number, xs: Float64Array, vs: Float64Array }} samples
 *   evenly spaced, at least two
 * @param {import('./view.js').Window} win the visible window
 * @param {number} tol the zero tolerance
 * @param {number} limit
 * @returns {number[]}
 */
export function sampledDoubleRoots(f, samples, win, tol, limit) {
  const steep = win.y1 - win.y0;
  const n = samples.length;
  if (n < 2) return [];
  const spacing = samples.xs[1] - samples.xs[0];
  const e = spacing / PROBE_PER_SPACING;
  const before = samples.xs[0] - spacing / 2;
  const after = samples.xs[n - 1] + spacing / 2;
  const xAt = (k) => (k < 0 ? before : k >= n ? after : samples.xs[k]);
  const ends = [f(before), f(after)];
  const vAt = (k) => (k < 0 ? ends[0] : k >= n ? ends[1] : samples.vs[k]);
  const found = [];
  // The slope before the present one: its sign, its left sample, its change.
  let pd = NaN;
  let from = 0;
  let zeros = 0;
  let near = Infinity;
  for (let k = 0; k <= n && found.length < limit; k++) {
    const v = vAt(k);
    const d = v - vAt(k - 1);
    if (!Number.isFinite(d)) {
      pd = NaN;
      zeros = 0;
      continue;
    }
    if (d === 0) {
      zeros++;
      near = Math.min(near, Math.abs(v));
      continue;
    }
    if (Number.isFinite(pd) && sign(d) !== sign(pd)) {
      near = Math.min(near, Math.abs(v), Math.abs(vAt(k - 1)));
      const change = Math.abs(pd) + Math.abs(d);
      if (change <= steep && near <= 2 * change + tol) {
        const inset = zeros > 0 ? e / FINE_PROBE : 0;
        const turn = turnBetween(f, xAt(from), xAt(k), pd, inset, e, tol);
        if (turn?.kind === 'root') found.push(turn.x);
      }
    }
    pd = d;
    from = k - 1;
    zeros = 0;
    near = Math.abs(v);
  }
  return found;
}
