// Fewer points for the same picture: a stroke costs the canvas about a
// microsecond per segment, and two samples per pixel are far more than a
// smooth curve needs. A point is dropped when the segment that replaces it
// passes within `epsilon` pixels of it (the "sleeve" method: the slopes from
// the last kept point that stay within epsilon of every skipped point form
// an interval that narrows with each point).
import { LINE, MOVE, SKIP } from './sample.js';

/**
 * @typedef {import('./sample.js').Path} Path
 */

function emptyPath(length) {
  return {
    length: 0,
    px: new Float32Array(length),
    py: new Float32Array(length),
    op: new Uint8Array(length),
  };
}

/**
 * A simplified copy of `path` in `out` (grown when too small): the first
 * and last points of every stroke are kept, lone points dropped; samples must run left to
 * right, as sampling gives them.
 * @param {Path} path
 * @param {number} epsilon in pixels
 * @param {Path} [out] reused when large enough
 * @returns {Path}
 */
export function simplifyPath(path, epsilon, out) {
  const target = out && out.op.length >= path.length ? out : emptyPath(path.length);
  target.length = 0;
  const { px, py, op } = path;
  const e2 = epsilon * epsilon;
  const keep = (k, kind) => {
    const n = target.length++;
    target.px[n] = px[k];
    target.py[n] = py[k];
    target.op[n] = kind;
  };
  let anchor = -1;
  let last = -1;
  let lo = -Infinity;
  let hi = Infinity;
  for (let k = 0; k < path.length; k++) {
    if (op[k] === SKIP) continue;
    if (op[k] === MOVE) {
      if (last > anchor) keep(last, LINE);
      // A move right after a move leaves nothing to draw at the first one.
      else if (target.length > 0 && target.op[target.length - 1] === MOVE) target.length--;
      keep(k, MOVE);
      anchor = last = k;
      lo = -Infinity;
      hi = Infinity;
      continue;
    }
    let dx = px[k] - px[anchor];
    let dy = py[k] - py[anchor];
    let slope = dy / dx;
    if (!(slope >= lo && slope <= hi)) {
      keep(last, LINE);
      anchor = last;
      lo = -Infinity;
      hi = Infinity;
      dx = px[k] - px[anchor];
      dy = py[k] - py[anchor];
      slope = dy / dx;
    }
    const d2 = dx * dx + dy * dy;
    if (d2 > e2) {
      // The slopes within the angle asin(epsilon / distance) either side of
      // this point's slope; u is that angle's tangent.
      const u = epsilon / Math.sqrt(d2 - e2);
      const below = 1 + slope * u;
      const above = 1 - slope * u;
      if (below > 0) lo = Math.max(lo, (slope - u) / below);
      if (above > 0) hi = Math.min(hi, (slope + u) / above);
    }
    last = k;
  }
  if (last > anchor) keep(last, LINE);
  return target;
}
