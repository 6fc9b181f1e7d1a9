// Where two curves meet: the roots of their difference, found by the same
// rules as a curve's own roots (from the samples both curves share, never at
// a jump or a pole of either), touching points included, read from the same
// samples: the difference is evaluated only to narrow a point down.
import { sampledDoubleRoots } from './extrema.js';
import { findRoots } from './roots.js';

/**
 * @typedef {{ curve: number, f: (x: number) => number, samples: import('./sample.js').Samples }} Sampled
 */

function difference(a, b) {
  const vs = new Float64Array(a.samples.length);
  for (let k = 0; k < vs.length; k++) vs[k] = a.samples.vs[k] - b.samples.vs[k];
  return { length: vs.length, xs: a.samples.xs, vs };
}

/**
 * The points where curve a meets curve b, left to right, at most `limit`.
 * @param {Sampled} a
 * @param {Sampled} b
 * @param {import('./view.js').Window} win
 * @param {number} tol the zero tolerance
 * @returns {import('./sample.js').Point[]}
 */
export function intersections(a, b, win, tol, limit) {
  const g = (x) => a.f(x) - b.f(x);
  const shared = difference(a, b);
  const xs = findRoots(g, shared, win, tol, limit);
  xs.push(...sampledDoubleRoots(g, shared, win, tol, limit));
  xs.sort((p, q) => p - q);
  const points = [];
  for (const x of xs) {
    const y = a.f(x);
    if (Number.isFinite(y) && points.length < limit) {
      points.push({ x, y, kind: 'cross', curve: a.curve, other: b.curve });
    }
  }
  return points;
}
