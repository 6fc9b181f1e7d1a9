// The points of interest after an analysis: near duplicates merged, values
// within a hair of zero made exactly zero, and the lines of the points list.

const TOLERANCE_PARTS = 2000;
const MERGE_TOLERANCES = 4;
export const LIST_LINES = 14;
const SIGNIFICANT = 6;

/**
 * The zero tolerance of a window: values closer to zero than this are zero,
 * and a change smaller than this is no jump.
 * @param {import('./view.js').Window} win
 */
export function zeroTolerance(win) {
  return (win.y1 - win.y0) / TOLERANCE_PARTS;
}

// Points on one curve, or where the same two curves meet, merge.
const owner = (p) => (p.kind === 'cross' ? `${p.curve}/${p.other}` : `${p.curve}`);

/**
 * The points worth showing, in collection order. A point closer than four
 * tolerances in x to one already kept on the same curve (or crossing of the
 * same two curves) is dropped, whatever the kinds: a sample exactly at a
 * zero finds its root twice, and a double root is also a turn.
 * @param {import('./sample.js').Point[]} points
 * @param {import('./view.js').Window} win
 */
export function cleanPoints(points, win) {
  const tol = (win.x1 - win.x0) / TOLERANCE_PARTS;
  const yTol = zeroTolerance(win);
  const kept = [];
  for (const point of points) {
    const x = Math.abs(point.x) < tol ? 0 : point.x;
    const y = Math.abs(point.y) < yTol ? 0 : point.y;
    const near = kept.some(
      (k) => owner(k) === owner(point) && Math.abs(k.x - x) < MERGE_TOLERANCES * tol,
    );
    if (!near) kept.push({ ...point, x, y });
  }
  return kept;
}

/**
 * The texts of the points list: "x = …" for a root, the kind's word and
 * "(x; y)" for a turn or a crossing, at most 14 lines.
 * @param {import('./sample.js').Point[]} points kept points
 * @param {(v: number, extra?: object) => string} fmt the application's formatter
 * @param {(kind: string) => string} word the word of a kind in the language in force
 * @returns {{ curve: number, other?: number, text: string }[]}
 */
export function pointLines(points, fmt, word = (kind) => kind) {
  const F = (v) => fmt(v, { digits: SIGNIFICANT });
  return points.slice(0, LIST_LINES).map((p) => ({
    curve: p.curve,
    ...(p.kind === 'cross' && { other: p.other }),
    text: p.kind === 'root' ? `x = ${F(p.x)}` : `${word(p.kind)} (${F(p.x)}; ${F(p.y)})`,
  }));
}
