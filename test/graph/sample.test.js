import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { LINE, MOVE, ROOT_LIMIT, SKIP, sampleCurve } from '../../graph/sample.js';

// Samples a curve; returns its path's opcodes with their pixel columns, and
// the roots found.
function sample(src, { view = DEFAULT_VIEW, w = 600, h = 500 } = {}) {
  const points = [];
  const path = sampleCurve(fn(src), view, w, h, points, 0);
  const ops = Array.from(path.op.subarray(0, path.length));
  const px = Array.from(path.px.subarray(0, path.length));
  return { ops, px, points, roots: points.map((p) => p.x) };
}

const count = (ops, op) => ops.filter((o) => o === op).length;
const near = (actual, expected, tolerance = 1e-9) =>
  actual.length === expected.length &&
  actual.every((v, i) => Math.abs(v - expected[i]) < tolerance);

test('two samples per pixel column, one stroke for a smooth curve', () => {
  const { ops, px } = sample('sin(x)');
  assert.equal(ops.length, 1201);
  assert.equal(count(ops, MOVE), 1);
  assert.equal(count(ops, LINE), 1200);
  assert.equal(px[1], 0.5);
  assert.equal(px[1200], 600);
});

test('the pen moves where a segment lies wholly above or below the canvas', () => {
  // x^2/4-1 passes 16 px above the top (y = 5.32) at x ≈ ±5.03, 49 px from either edge.
  const { ops, px } = sample('x^2/4-1');
  const drawn = px.filter((_, k) => ops[k] === LINE);
  assert.ok(Math.min(...drawn) > 45 && Math.max(...drawn) < 555);
  assert.ok(drawn.length > 1000);
});

// Whether a stroke joins a sample left of the column to one right of it.
function crosses({ ops, px }, column) {
  return ops.some((op, k) => op === LINE && px[k - 1] < column && px[k] > column);
}

const distinct = (xs) => xs.filter((x, i) => i === 0 || Math.abs(x - xs[i - 1]) > 1e-9);

test('gaps and asymptotes lift the pen', () => {
  // sqrt is undefined left of the y axis: a gap there, one stroke after it.
  const root = sample('sqrt(x)');
  assert.equal(root.ops.indexOf(MOVE), 600);
  assert.equal(count(root.ops, SKIP), 600);
  // 1/x: no stroke across x = 0, whether a sample falls on it or not.
  for (const w of [600, 601]) assert.equal(crosses(sample('1/x', { w }), w / 2), false);
  // tan(x) breaks at ±π/2 and ±3π/2, the asymptotes in view.
  const tan = sample('tan(x)');
  for (const x of [-1.5, -0.5, 0.5, 1.5]) {
    assert.equal(crosses(tan, 300 + x * Math.PI * 50), false, `tan at ${x}π`);
  }
  assert.equal(count(sample('1/0').ops, SKIP), 1201);
  // Overflows to ∞ outside -1 … 1: one flat stroke there, gaps elsewhere.
  const power = sample('x^1E308');
  assert.equal(count(power.ops, MOVE), 1);
  assert.equal(count(power.ops, SKIP), 1200 - 200);
});

test('roots are found by bisection between samples of opposite sign', () => {
  assert.ok(near(distinct(sample('x^2/4-1').roots), [-2, 2]));
  assert.ok(near(distinct(sample('x^2/4-1', { w: 601 }).roots), [-2, 2]));
  // x = 0 is a sample: the zero differs in sign from both neighbours.
  assert.ok(near(sample('sin(x)').roots, [-Math.PI, 0, 0, Math.PI]));
  const shifted = { cx: 0.003, cy: 0, scale: 50 };
  assert.ok(near(sample('sin(x)', { view: shifted }).roots, [-Math.PI, 0, Math.PI]));
  assert.ok(near(distinct(sample('tan(x)').roots), [-Math.PI, 0, Math.PI]));
});

test('a pole is never a root', () => {
  const views = [DEFAULT_VIEW, { cx: 0.013, cy: 0, scale: 1 }, { cx: 0.3, cy: 0, scale: 1000 }];
  for (const view of views) {
    for (const w of [600, 601, 777]) {
      const poles = sample('1/x', { view, w }).roots;
      assert.deepEqual(poles, [], `1/x at ${JSON.stringify(view)}, ${w} px`);
      const tan = sample('tan(x)', { view, w }).roots;
      assert.ok(
        tan.every((x) => Math.abs(Math.tan(x)) < 1e-6),
        `tan(x) at ${JSON.stringify(view)}, ${w} px: ${tan}`,
      );
    }
  }
});

test('wild oscillation ends in real roots only, and at most forty', () => {
  for (const src of ['sin(1/x)', 'tan(1000x)', '1/sin(1000x)']) {
    const f = fn(src);
    const { points } = sample(src, { w: 1600, h: 1000 });
    assert.ok(points.length <= ROOT_LIMIT, src);
    for (const p of points) assert.ok(Math.abs(f(p.x)) < 1e-6, `${src}: f(${p.x}) = ${f(p.x)}`);
  }
});

test('the root count is shared by all curves of a draw', () => {
  const points = Array.from({ length: ROOT_LIMIT - 1 }, () => ({ x: 9, y: 0, kind: 'root' }));
  sampleCurve(fn('sin(x)'), DEFAULT_VIEW, 600, 500, points, 1);
  assert.equal(points.length, ROOT_LIMIT);
});
