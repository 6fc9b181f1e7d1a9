import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatter } from './helpers.js';
import { LIST_LINES, cleanPoints, pointLines } from '../../graph/points.js';

// x from -6 to 6, y from -5 to 5: tol is 0.006 in x, 0.005 in y.
const WIN = { x0: -6, x1: 6, y0: -5, y1: 5 };
const root = (x, curve = 0) => ({ x, y: 0, kind: 'root', curve });

test('clean-up merges near points of one curve and snaps near zeros', () => {
  const points = [
    root(-1e-16),
    root(1e-16),
    root(0.02),
    root(0.03),
    root(0.001, 1),
    { x: 0.01, y: 3, kind: 'max', curve: 1 },
    { x: 2, y: 0.004, kind: 'min', curve: 1 },
    { x: 3, y: -0.006, kind: 'min', curve: 1 },
  ];
  assert.deepEqual(
    cleanPoints(points, WIN).map((p) => [p.curve, p.kind, p.x, p.y]),
    [
      [0, 'root', 0, 0],
      [0, 'root', 0.03, 0],
      [1, 'root', 0, 0],
      [1, 'min', 2, 0],
      [1, 'min', 3, -0.006],
    ],
  );
});

test('crossings merge only with crossings of the same two curves', () => {
  const cross = (x, curve, other) => ({ x, y: 1, kind: 'cross', curve, other });
  const kept = cleanPoints([root(1), cross(1.001, 0, 1), cross(1.002, 0, 1), cross(1, 0, 2)], WIN);
  assert.deepEqual(
    kept.map((p) => [p.kind, p.curve, p.other, p.x]),
    [
      ['root', 0, undefined, 1],
      ['cross', 0, 1, 1.001],
      ['cross', 0, 2, 1],
    ],
  );
  const words = { cross: 'snijpunt', max: 'max', min: 'min' };
  assert.deepEqual(pointLines(kept, formatter(), (kind) => words[kind])[1], {
    curve: 0,
    other: 1,
    text: 'snijpunt (1,001; 1)',
  });
});

test('the points list reads x = … for a root and max/min (x; y) for a turn', () => {
  const kept = cleanPoints(
    [root(-2), root(2), { x: 1e-17, y: -1, kind: 'min', curve: 0 }, root(-1e-16, 1)],
    WIN,
  );
  const lines = pointLines(kept, formatter()).map((l) => l.text);
  assert.deepEqual(lines, ['x = -2', 'x = 2', 'min (0; -1)', 'x = 0']);
  const english = pointLines(
    [{ x: Math.PI / 2, y: 1, kind: 'max', curve: 0 }],
    formatter({ lang: 'en' }),
  );
  assert.deepEqual(english, [{ curve: 0, text: 'max (1.5708; 1)' }]);
  assert.equal(pointLines([root(-Math.PI)], formatter())[0].text, 'x = -3,14159');
});

test('the points list stops at fourteen lines', () => {
  const many = Array.from({ length: 30 }, (_, i) => root(i));
  const lines = pointLines(cleanPoints(many, { x0: -60, x1: 60, y0: -5, y1: 5 }), formatter());
  assert.equal(lines.length, LIST_LINES);
  assert.equal(lines.at(-1).text, 'x = 13');
});
