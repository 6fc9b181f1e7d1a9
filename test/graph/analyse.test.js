import { test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULT_VIEW, fn, formatter } from './helpers.js';
import { analyse, createAnalyser } from '../../graph/analyse.js';
import { pointLines } from '../../graph/points.js';

const entry = (src, on = true, d = false) => ({ src, on, d });

function sceneOf(sources, view = DEFAULT_VIEW) {
  const fns = sources.map((src) => (typeof src === 'string' ? entry(src) : src));
  return { fns, slots: fns.map((e) => (e.src ? fn(e.src) : null)), view };
}

const WORDS = { max: 'max', min: 'min', cross: 'intersection' };

// The points list of the curves on a 600 × 500 canvas, with the dots' curves.
function listed(sources, view) {
  const { points } = analyse(sceneOf(sources, view), 600, 500);
  return pointLines(points, formatter({ lang: 'en' }), (kind) => WORDS[kind]).map(
    ({ curve, other, text }) =>
      other === undefined ? `${curve}: ${text}` : `${curve}/${other}: ${text}`,
  );
}

test('the points of one curve: roots, double roots, turns; never at a jump', () => {
  const cases = [
    ['x^2/4-1', undefined, ['0: x = -2', '0: x = 2', '0: min (0; -1)']],
    // A double root is listed as a root, wherever the samples fall.
    ['x^2', undefined, ['0: x = 0']],
    ['x^2', { cx: 0.013, cy: 0, scale: 50 }, ['0: x = 0']],
    ['(x-1/3)^2', undefined, ['0: x = 0.333333']],
    // A double root where the curve turns, a triple one where it crosses.
    ['(x-1)^3*(x+2)^2', undefined, ['0: x = -2', '0: x = 1']],
    // Steps and plateaus.
    ['floor(x)+0.5', undefined, []],
    ['abs(x)/x', undefined, []],
    ['min(1,2-abs(x))', undefined, ['0: x = -2', '0: x = 2', '0: max (-1; 1)']],
    // At the edges of the window and of a gap.
    ['-(x-5.99)^2+1', undefined, ['0: x = 4.99', '0: max (5.99; 1)']],
    ['sqrt(x)', { cx: 0.013, cy: 0, scale: 50 }, ['0: x = 0']],
    ['1/x', undefined, []],
  ];
  for (const [src, view, expected] of cases) {
    assert.deepEqual(listed([src], view), expected, src);
  }
});

test('where two shown curves meet, listed with both, after the curves own points', () => {
  assert.deepEqual(listed(['x/2', 'x^2/4-1', entry('-x', false)]), [
    '0: x = 0',
    '1: x = -2',
    '1: x = 2',
    '1: min (0; -1)',
    '0/1: intersection (-1.23607; -0.618034)',
    '0/1: intersection (3.23607; 1.61803)',
  ]);
  // Touching curves meet once; a pole of either is no meeting.
  assert.deepEqual(
    listed(['x^2', '0*x', '1/x']).filter((l) => l.includes('/')),
    ['0/1: intersection (0; 0)', '0/2: intersection (1; 1)'],
  );
  assert.deepEqual(listed(['floor(x)', 'x-0.5']).filter((l) => l.includes('/')).length, 12);
});

test('the slope is sampled for the entries that show it', () => {
  const { curves } = analyse(sceneOf([entry('x^2', true, true), 'x']), 600, 500);
  assert.equal(curves.length, 2);
  const { slope } = curves[0];
  // The slope of x^2 at x = 1 (sample 700) is 2.
  assert.ok(Math.abs(slope.vs[700] - 2) < 1e-6);
  assert.equal(curves[1].slope, null);
});

test('an analysis is kept until the functions, what is shown or the view change', () => {
  const analyser = createAnalyser();
  const scene = sceneOf(['sin(x)', 'x']);
  const first = analyser(scene, 600, 500);
  assert.equal(analyser(scene, 600, 500), first);
  const changes = [
    () => ({ ...scene, slots: [...scene.slots] }),
    () => ({ ...scene, view: { ...scene.view, cx: 1 } }),
    () => ({ ...scene, fns: [entry('sin(x)', false), entry('x')] }),
    () => ({ ...scene, fns: [entry('sin(x)', true, true), entry('x')] }),
  ];
  for (const change of changes) {
    const next = change();
    assert.notEqual(analyser(next, 600, 500), first);
    analyser(scene, 600, 500);
  }
  assert.notEqual(analyser(scene, 601, 500), analyser(scene, 600, 500));
});
