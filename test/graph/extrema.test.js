import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { continuousNear, sampledDoubleRoots, scanExtrema } from '../../graph/extrema.js';
import { sampleCurve } from '../../graph/sample.js';
import { zeroTolerance } from '../../graph/points.js';
import { visibleWindow } from '../../graph/view.js';

function extrema(src, { view = DEFAULT_VIEW, w = 600, h = 500, limit = 60 } = {}) {
  const win = visibleWindow(view, w, h);
  return scanExtrema(fn(src), win, zeroTolerance(win), limit);
}

const close = (a, b) => Math.abs(a - b) < 1e-6;
const half = Math.PI / 2;

test('turns: maxima and minima inside the visible height, double roots anywhere', () => {
  const cases = [
    ['x^2/4-1', {}, [['min', 0, -1]]],
    [
      'sin(x)',
      {},
      [
        ['max', -3 * half, 1],
        ['min', -half, -1],
        ['max', half, 1],
        ['min', 3 * half, -1],
      ],
    ],
    // Only the maxima and minima strictly inside the window count.
    ['sin(x)', { view: { cx: 0, cy: 6, scale: 50 } }, []],
    ['x^2/4-1', { view: { cx: 0, cy: 5, scale: 50 } }, []],
    ['-(x-1)^2+3', {}, [['max', 1, 3]]],
    // A turn in the outer 1/400 of the width, either side.
    ['-(x-5.99)^2+1', {}, [['max', 5.99, 1]]],
    ['(x+5.995)^2-1', {}, [['min', -5.995, -1]]],
    // A double root is a root, wherever the view and whether or not y = 0
    // is in sight; a triple root is no turn.
    ['x^2', { view: { cx: 0.013, cy: 0, scale: 50 } }, [['root', 0, 0]]],
    ['(x-1/3)^2', {}, [['root', 1 / 3, 0]]],
    ['(x-1/3)^2', { view: { cx: 0, cy: 20, scale: 50 } }, [['root', 1 / 3, 0]]],
    ['-(x+2)^4', {}, [['root', -2, 0]]],
    ['x^3', {}, []],
    // A change of direction across a flat stretch is a turn, at its edge.
    ['min(1,2-abs(x))', {}, [['max', -1, 1]]],
    ['max(1,abs(x))', {}, [['min', -1, 1]]],
    // Flat stretches between jumps, a jump between slopes, poles and gaps
    // are no turns.
    ['floor(x)+0.5', {}, []],
    ['abs(x)/x', {}, []],
    ['floor(x)-x', {}, []],
    ['1/x', {}, []],
    ['1/x^2', {}, []],
    ['tan(x)', {}, []],
    ['sqrt(x)', {}, []],
    ['sqrt(x^2-1)+1', {}, []],
  ];
  for (const [src, options, expected] of cases) {
    const found = extrema(src, options).map((p) => [p.kind, p.x, p.y]);
    assert.equal(found.length, expected.length, `${src}: ${JSON.stringify(found)}`);
    found.forEach(([kind, x, y], i) => {
      const [k, ex, ey] = expected[i];
      assert.ok(kind === k && close(x, ex) && close(y, ey), `${src}: ${found[i]}`);
    });
  }
});

test('a jump keeps its height however close one looks; a corner does not', () => {
  const cases = [
    ['floor(x)', 1.0001, false],
    ['1/x', 0.0001, false],
    ['sqrt(x)', 0.0001, false],
    ['abs(x)', 0.0001, true],
    ['100*abs(x)', 0.0001, true],
    ['sin(x)', 1, true],
  ];
  for (const [src, x, continuous] of cases) {
    assert.equal(continuousNear(fn(src), x, 0.001, 0.005), continuous, src);
  }
});

test('the scan stops at its limit', () => {
  assert.equal(extrema('sin(x)', { limit: 3 }).length, 3);
  assert.ok(extrema('sin(1/x)', { w: 1600, h: 1000 }).length <= 60);
});

test('double roots read from the samples are those of the scan', () => {
  const view = DEFAULT_VIEW;
  const win = visibleWindow(view, 600, 500);
  const tol = zeroTolerance(win);
  const cases = [
    ['x^2', [0]],
    ['(x-1/3)^2', [1 / 3]],
    ['-(x+2)^4', [-2]],
    ['sin(x)+1', [-half, 3 * half]],
    ['tan(x)^2', [-Math.PI, 0, Math.PI]],
    // Within the last half sample of either edge.
    ['(x-5.999)^2', [5.999]],
    ['(x+5.9995)^2', [-5.9995]],
    // Zero across a flat stretch: one turn, at its edge, as the scan has it.
    ['max(0,abs(x)-1)', [-1]],
    ['x^3', []],
    ['x^2+0.5', []],
    ['floor(x)', []],
    ['abs(x)/x', []],
    ['1/x^2', []],
    ['sin(1/x)', []],
  ];
  for (const [src, expected] of cases) {
    const f = fn(src);
    const found = sampledDoubleRoots(f, sampleCurve(f, view, 600, 500), win, tol, 60);
    const scanned = scanExtrema(f, win, tol, 60)
      .filter((t) => t.kind === 'root')
      .map((t) => t.x);
    assert.equal(found.length, expected.length, `${src}: ${found}`);
    found.forEach((x, i) => assert.ok(Math.abs(x - expected[i]) < 1e-6, `${src}: ${found}`));
    if (src !== 'sin(1/x)') assert.equal(scanned.length, found.length, `${src}: scan ${scanned}`);
  }
});
