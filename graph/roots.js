// Roots from a curve's samples. A change of sign between neighbouring
// samples is narrowed by bisection to two neighbouring doubles; it is a root
// only when the values there are finite and closer than the zero tolerance
// (a jump or a pole keeps its height however narrow the bracket). Where the
// curve starts or ends at the edge of a gap, the edge is a root when the
// value there is within the tolerance.

const ITERATIONS = 60;
// Bisections per curve that may end on something that is not a root (a
// pole, a jump, an edge away from zero) before the curve stops looking;
// wild oscillation would otherwise bisect at every sample.
const MAX_TRIES = 200;
// A change of sign across more than five visible heights is a pole.
const POLE_HEIGHTS = 5;

/** -1, 0 or +1; NaN for NaN, which thus differs from every sign. */
export const sign = Math.sign;

/**
 * Narrows [a, b], where f(a) = fa and f(b) = fb differ in sign, down to
 * neighbouring doubles. A NaN at the midpoint counts as a change of sign.
 * @param {(x: number) => number} f
 * @returns {{ lo: number, hi: number, flo: number, fhi: number }}
 */
export function bisect(f, a, b, fa, fb) {
  const sa = sign(fa);
  let lo = a;
  let hi = b;
  let flo = fa;
  let fhi = fb;
  for (let i = 0; i < ITERATIONS; i++) {
    const m = (lo + hi) / 2;
    if (m === lo || m === hi) break;
    const fm = f(m);
    if (sign(fm) === sa) {
      lo = m;
      flo = fm;
    } else {
      hi = m;
      fhi = fm;
    }
  }
  return { lo, hi, flo, fhi };
}

/**
 * The root between a and b, or NaN when the change of sign there is a jump,
 * a pole or the edge of a gap.
 * @param {number} tol the zero tolerance
 */
export function rootBetween(f, a, b, fa, fb, tol) {
  const { lo, hi, flo, fhi } = bisect(f, a, b, fa, fb);
  if (!Number.isFinite(flo) || !Number.isFinite(fhi) || Math.abs(fhi - flo) > tol) return NaN;
  return (lo + hi) / 2;
}

/**
 * The edge of a gap between a (no value) and b (value), or the other way
 * round, when the curve meets it at zero; NaN otherwise.
 */
export function edgeRoot(f, gap, end, tol) {
  let lo = gap;
  let hi = end;
  let v = f(end);
  for (let i = 0; i < ITERATIONS; i++) {
    const m = (lo + hi) / 2;
    if (m === lo || m === hi) break;
    const fm = f(m);
    if (Number.isFinite(fm)) {
      hi = m;
      v = fm;
    } else lo = m;
  }
  return Math.abs(v) <= tol ? hi : NaN;
}

/**
 * The roots of f found between its samples, left to right, at most `limit`.
 * @param {(x: number) => number} f
 * @param {{ length: number, xs: Float64Array, vs: Float64Array }} samples
 * @param {import('./view.js').Window} win the visible window
 * @param {number} tol the zero tolerance
 * @param {number} limit
 * @returns {number[]}
 */
export function findRoots(f, samples, win, tol, limit) {
  const { xs, vs } = samples;
  const poleJump = POLE_HEIGHTS * (win.y1 - win.y0);
  const roots = [];
  let tries = 0;
  for (let k = 1; k < samples.length && roots.length < limit && tries < MAX_TRIES; k++) {
    const a = vs[k - 1];
    const b = vs[k];
    const finiteA = Number.isFinite(a);
    const finiteB = Number.isFinite(b);
    let root = NaN;
    if (finiteA && finiteB) {
      if (sign(a) === sign(b) || !(Math.abs(b - a) < poleJump)) continue;
      root = rootBetween(f, xs[k - 1], xs[k], a, b, tol);
    } else if (finiteA !== finiteB) {
      if (Math.abs(finiteA ? a : b) > poleJump) continue;
      root = finiteA ? edgeRoot(f, xs[k], xs[k - 1], tol) : edgeRoot(f, xs[k - 1], xs[k], tol);
    } else continue;
    if (Number.isNaN(root)) tries++;
    else roots.push(root);
  }
  return roots;
}
