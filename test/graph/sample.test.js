import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { LINE, MOVE, SKIP, sampleCurve } from '../../graph/sample.js';

// Samples a curve; returns its path's opcodes with their pixel columns.
function sample(src, { view = DEFAULT_VIEW, w = 600, h = 500, part } = {}) {
  const path = sampleCurve(fn(src), view, w, h, part);
  const ops = Array.from(path.op.subarray(0, path.length));
  const px = Array.from(path.px.subarray(0, path.length));
  return { ops, px, xs: Array.from(path.xs), vs: Array.from(path.vs) };
}

const count = (ops, op) => ops.filter((o) => o === op).length;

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

test('a strip of columns gives exactly the whole canvas’s samples there', () => {
  const whole = sample('tan(x)');
  for (const columns of [
    { from: 100, to: 110 },
    { from: -8, to: 3.2 },
    { from: 597.3, to: 640 },
  ]) {
    const strip = sample('tan(x)', { part: columns });
    const first = Math.max(0, Math.floor(columns.from * 2));
    const last = Math.min(1200, Math.ceil(columns.to * 2));
    assert.deepEqual(strip.px, whole.px.slice(first, last + 1));
    assert.deepEqual(strip.vs, whole.vs.slice(first, last + 1));
    // The pen goes down at the strip's first value, as it does after a gap.
    assert.deepEqual(strip.ops.slice(1), whole.ops.slice(first + 1, last + 1));
    assert.equal(strip.ops[0], MOVE);
  }
});

test('a band of rows: the pen moves where the curve is far from them', () => {
  // y = x at 5 px per unit meets the top 40 rows (y 42 … 50) in the
  // columns 510 … 550: only the columns near them draw.
  const view = { cx: 0, cy: 0, scale: 5 };
  const band = sample('x', { view, part: { top: 0, bottom: 40 } });
  const drawn = band.px.filter((_, k) => band.ops[k] === LINE);
  assert.ok(Math.min(...drawn) > 510 - 16 - 1 && Math.max(...drawn) <= 550 + 16 + 1, drawn);
  assert.deepEqual(band.vs, sample('x', { view }).vs);
});

test('the samples keep their world x and value, NaN in a gap', () => {
  const { xs, vs } = sample('sqrt(x)');
  assert.equal(xs[0], -6);
  assert.equal(xs[1200], 6);
  assert.ok(Number.isNaN(vs[599]));
  assert.equal(vs[600], 0);
  assert.equal(vs[1200], Math.sqrt(6));
});
