import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { MOVE, SKIP, sampleCurve } from '../../graph/sample.js';
import { simplifyPath } from '../../graph/simplify.js';

function copy(path) {
  return {
    length: path.length,
    px: path.px.slice(0, path.length),
    py: path.py.slice(0, path.length),
    op: path.op.slice(0, path.length),
  };
}

// The strokes of a path: lists of [x, y] between one MOVE and the next; a
// lone point draws nothing.
function strokes(path) {
  const list = [];
  for (let k = 0; k < path.length; k++) {
    if (path.op[k] === SKIP) continue;
    if (path.op[k] === MOVE) list.push([]);
    list.at(-1).push([path.px[k], path.py[k]]);
  }
  return list.filter((stroke) => stroke.length > 1);
}

function distanceToSegment([x, y], [ax, ay], [bx, by]) {
  const dx = bx - ax;
  const dy = by - ay;
  const t = Math.max(0, Math.min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy || 1)));
  return Math.hypot(x - ax - t * dx, y - ay - t * dy);
}

// The largest distance of an original point from the simplified segment
// that spans its column.
function worstDeviation(original, simple) {
  let worst = 0;
  strokes(original).forEach((stroke, s) => {
    const kept = simple[s];
    let j = 0;
    for (const point of stroke) {
      while (j < kept.length - 2 && kept[j + 1][0] < point[0]) j++;
      const d = kept.length === 1 ? 0 : distanceToSegment(point, kept[j], kept[j + 1]);
      worst = Math.max(worst, d);
    }
  });
  return worst;
}

test('simplified strokes stay within epsilon of every sample', () => {
  const cases = [
    'sin(x)',
    'x^2/4-1',
    'tan(10x)',
    '1/x',
    'sqrt(x)',
    'sin(1/x)',
    'exp(-x^2)*cos(8x)',
  ];
  for (const src of cases) {
    const original = copy(sampleCurve(fn(src), DEFAULT_VIEW, 1600, 1000));
    const simple = simplifyPath(original, 0.25);
    const before = strokes(original);
    const after = strokes(simple);
    assert.equal(after.length, before.length, `${src}: strokes`);
    after.forEach((stroke, s) => {
      assert.deepEqual(stroke[0], before[s][0], `${src}: start of stroke ${s}`);
      assert.deepEqual(stroke.at(-1), before[s].at(-1), `${src}: end of stroke ${s}`);
    });
    assert.ok(worstDeviation(original, after) <= 0.25 + 1e-3, src);
  }
});

test('smooth curves keep a small share of their samples', () => {
  for (const [src, share] of [
    ['sin(x)', 0.1],
    ['x^2/4-1', 0.1],
    ['2x+1', 0.001],
  ]) {
    const original = copy(sampleCurve(fn(src), DEFAULT_VIEW, 1600, 1000));
    const simple = simplifyPath(original, 0.25);
    assert.ok(simple.length < original.length * share, `${src}: ${simple.length} points`);
  }
});
