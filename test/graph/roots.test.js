import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { zeroTolerance } from '../../graph/points.js';
import { findRoots } from '../../graph/roots.js';
import { sampleCurve } from '../../graph/sample.js';
import { visibleWindow } from '../../graph/view.js';

// The roots of a curve from its samples on a w × h canvas.
function roots(src, { view = DEFAULT_VIEW, w = 600, h = 500, limit = 40 } = {}) {
  const f = fn(src);
  const win = visibleWindow(view, w, h);
  return findRoots(f, sampleCurve(f, view, w, h), win, zeroTolerance(win), limit);
}

const distinct = (xs) => xs.filter((x, i) => i === 0 || Math.abs(x - xs[i - 1]) > 1e-9);
const near = (actual, expected, tolerance = 1e-9) =>
  actual.length === expected.length &&
  actual.every((v, i) => Math.abs(v - expected[i]) < tolerance);

test('roots are found by bisection between samples of opposite sign', () => {
  const cases = [
    ['x^2/4-1', {}, [-2, 2]],
    ['x^2/4-1', { w: 601 }, [-2, 2]],
    // x = 0 is a sample: the zero differs in sign from both neighbours.
    ['sin(x)', {}, [-Math.PI, 0, Math.PI]],
    ['sin(x)', { view: { cx: 0.003, cy: 0, scale: 50 } }, [-Math.PI, 0, Math.PI]],
    ['tan(x)', {}, [-Math.PI, 0, Math.PI]],
    ['x^3', { view: { cx: 0.013, cy: 0, scale: 50 } }, [0]],
    // The edge of a gap where the curve meets zero.
    ['sqrt(x)', { view: { cx: 0.013, cy: 0, scale: 50 } }, [0]],
    ['sqrt(1-x^2)', {}, [-1, 1]],
    ['log(x)', {}, [1]],
  ];
  for (const [src, options, expected] of cases) {
    const found = distinct(roots(src, options));
    assert.ok(near(found, expected, 1e-7), `${src}: ${found}`);
  }
});

test('a jump, a pole or the edge of a gap away from zero is never a root', () => {
  const views = [DEFAULT_VIEW, { cx: 0.013, cy: 0, scale: 1 }, { cx: 0.3, cy: 0, scale: 1000 }];
  for (const view of views) {
    for (const w of [600, 601, 777]) {
      const where = `${JSON.stringify(view)}, ${w} px`;
      for (const src of ['1/x', 'floor(x)+0.5', 'abs(x)/x', '1/sqrt(x)', 'sqrt(x)+1']) {
        assert.deepEqual(roots(src, { view, w }), [], `${src} at ${where}`);
      }
      const tan = roots('tan(x)', { view, w });
      assert.ok(
        tan.every((x) => Math.abs(Math.tan(x)) < 1e-6),
        `tan(x) at ${where}: ${tan}`,
      );
    }
  }
});

test('wild oscillation ends in real roots only, and at the limit', () => {
  for (const src of ['sin(1/x)', 'tan(1000x)', '1/sin(1000x)']) {
    const f = fn(src);
    const found = roots(src, { w: 1600, h: 1000 });
    assert.ok(found.length <= 40, src);
    for (const x of found) assert.ok(Math.abs(f(x)) < 1e-6, `${src}: f(${x}) = ${f(x)}`);
  }
  assert.equal(roots('sin(x)', { limit: 2 }).length, 2);
});
