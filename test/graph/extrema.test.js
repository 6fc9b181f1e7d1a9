import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn } from './helpers.js';
import { EXTREMUM_LIMIT, scanExtrema } from '../../graph/extrema.js';
import { visibleWindow } from '../../graph/view.js';

function extrema(src, { view = DEFAULT_VIEW, w = 600, h = 500, points = [] } = {}) {
  scanExtrema(fn(src), visibleWindow(view, w, h), points, 0);
  return points;
}

const close = (a, b) => Math.abs(a - b) < 1e-6;

test('maxima and minima inside the visible height', () => {
  const half = Math.PI / 2;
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
    // Only the extrema strictly inside the window count.
    ['sin(x)', { view: { cx: 0, cy: 6, scale: 50 } }, []],
    ['x^2/4-1', { view: { cx: 0, cy: 5, scale: 50 } }, []],
    ['-(x-1)^2+3', {}, [['max', 1, 3]]],
    // No turn at a pole or a gap.
    ['1/x', {}, []],
    ['tan(x)', {}, []],
    ['sqrt(x)', {}, []],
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

test('the extremum count is shared by all curves of a draw', () => {
  const points = Array.from({ length: EXTREMUM_LIMIT - 2 }, () => ({ x: 9, y: 0, kind: 'root' }));
  extrema('sin(x)', { points });
  assert.equal(points.length, EXTREMUM_LIMIT);
  assert.equal(extrema('sin(1/x)', { w: 1600, h: 1000 }).length <= EXTREMUM_LIMIT, true);
});
