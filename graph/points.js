// The points of interest after a draw: near duplicates merged, values within
// a hair of zero made exactly zero, and the lines of the points list.

const TOLERANCE_PARTS = 2000;
const MERGE_TOLERANCES = 4;
export const LIST_LINES = 14;
const SIGNIFICANT = 6;

/**
 * The points worth showing, in collection order. A point closer than four
 * tolerances in x to one already kept on the same curve is dropped, whatever
 * the kinds: a sample exactly at a zero finds its root twice.
 * @param {import('./sample.js').Point[]} points
 * @param {import('./view.js').Window} win
 */
export function cleanPoints(points, win) {
  const tol = (win.x1 - win.x0) / TOLERANCE_PARTS;
  const yTol = (win.y1 - win.y0) / TOLERANCE_PARTS;
  const kept = [];
  for (const point of points) {
    const x = Math.abs(point.x) < tol ? 0 : point.x;
    const y = Math.abs(point.y) < yTol ? 0 : point.y;
    const near = kept.some(
      (k) => k.curve === point.curve && Math.abs(k.x - x) < MERGE_TOLERANCES * tol,
    );
    if (!near) kept.push({ ...point, x, y });
  }
  return kept;
}

/**
 * The texts of the points list: "x = …" for a root, "max (…; …)" or
 * "min (…; …)" for an extremum, at most 14 lines.
 * @param {import('./sample.js').Point[]} points kept points
 * @param {(v: number, extra?: object) => string} fmt the application's formatter
 * @returns {{ curve: number, text: string }[]}
 */
export function pointLines(points, fmt) {
  const F = (v) => fmt(v, { digits: SIGNIFICANT });
  return points.slice(0, LIST_LINES).map((p) => ({
    curve: p.curve,
    text: p.kind === 'root' ? `x = ${F(p.x)}` : `${p.kind} (${F(p.x)}; ${F(p.y)})`,
  }));
}
