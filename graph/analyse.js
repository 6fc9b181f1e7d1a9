// What a view of the functions holds, apart from painting it: per shown
// curve its samples and pen lifts (and its slope's, when shown), and the
// points of interest of all curves: roots, turns and where curves meet.
// Kept until the functions or the view change, so that a hover or a
// repaint costs no sampling or search.
import { scanExtrema } from './extrema.js';
import { intersections } from './intersect.js';
import { cleanPoints, zeroTolerance } from './points.js';
import { findRoots } from './roots.js';
import { sampleCurve } from './sample.js';
import { derivative } from './slope.js';
import { visibleWindow } from './view.js';

/** Points of interest per analysis, all curves together: roots stop at the
 * first limit, turns at the second, crossings at the third. */
export const ROOT_LIMIT = 40;
export const EXTREMUM_LIMIT = 60;
export const CROSS_LIMIT = 80;

/**
 * @typedef {object} Scene
 * @property {import('./state.js').FunctionEntry[]} fns
 * @property {import('./compile.js').Slot[]} slots
 * @property {import('./state.js').View} view
 *
 * @typedef {object} Curve
 * @property {number} curve the entry's list position
 * @property {(x: number) => number} f
 * @property {import('./sample.js').Samples} samples
 * @property {import('./sample.js').Samples | null} slope the slope's samples, when shown
 *
 * @typedef {object} Analysis
 * @property {string} key what it was made from
 * @property {number} w
 * @property {number} h
 * @property {import('./state.js').View} view
 * @property {import('./view.js').Window} win
 * @property {Curve[]} curves
 * @property {import('./sample.js').Point[]} points kept points, in list order
 */

/** The entries that are drawn: on and compiled. */
export function shownCurves(scene) {
  const shown = [];
  scene.slots.forEach((f, i) => {
    if (scene.fns[i]?.on && typeof f === 'function') shown.push({ curve: i, f });
  });
  return shown;
}

// One curve's roots (its double roots among them) left to right, then its
// turns, each within what the limits leave.
function curvePoints(curve, win, tol, points) {
  const roots = findRoots(curve.f, curve.samples, win, tol, ROOT_LIMIT - points.length).map(
    (x) => ({ x, y: 0, kind: 'root', curve: curve.curve }),
  );
  const turns = scanExtrema(curve.f, win, tol, EXTREMUM_LIMIT - points.length - roots.length);
  for (const turn of turns) {
    const point = { ...turn, curve: curve.curve };
    if (turn.kind === 'root') roots.push(point);
  }
  roots.sort((a, b) => a.x - b.x);
  points.push(...roots);
  for (const turn of turns) if (turn.kind !== 'root') points.push({ ...turn, curve: curve.curve });
}

function crossingPoints(curves, win, tol, points) {
  const crossings = [];
  for (let i = 0; i < curves.length; i++) {
    for (let j = i + 1; j < curves.length; j++) {
      const left = CROSS_LIMIT - crossings.length;
      if (left <= 0) break;
      crossings.push(...intersections(curves[i], curves[j], win, tol, left));
    }
  }
  points.push(...crossings);
}

/** What decides an analysis: the compiled list, what is shown, the view, the size. */
export function analysisKey(scene, w, h) {
  const flags = scene.fns.map((e) => `${e.on ? 1 : 0}${e.d ? 1 : 0}`).join('');
  const { cx, cy, scale } = scene.view;
  return `${flags} ${cx} ${cy} ${scale} ${w} ${h}`;
}

/**
 * The shown curves sampled for the scene's view, their slopes too where shown.
 * @param {Scene} scene
 * @param {import('./sample.js').Sampling} [part] the columns to sample
 *   (all unless told) and how densely
 * @returns {Curve[]}
 */
export function sampleScene(scene, w, h, part) {
  const { view } = scene;
  return shownCurves(scene).map(({ curve, f }) => ({
    curve,
    f,
    samples: sampleCurve(f, view, w, h, part),
    slope: scene.fns[curve].d ? sampleCurve(derivative(f), view, w, h, part) : null,
  }));
}

/**
 * @param {Scene} scene
 * @param {number} w canvas width in CSS px
 * @param {number} h canvas height in CSS px
 * @returns {Analysis}
 */
export function analyse(scene, w, h) {
  const view = { cx: scene.view.cx, cy: scene.view.cy, scale: scene.view.scale };
  const win = visibleWindow(view, w, h);
  const tol = zeroTolerance(win);
  const curves = sampleScene({ ...scene, view }, w, h);
  const points = [];
  for (const curve of curves) curvePoints(curve, win, tol, points);
  crossingPoints(curves, win, tol, points);
  return {
    key: analysisKey(scene, w, h),
    w,
    h,
    view,
    win,
    curves,
    points: cleanPoints(points, win),
  };
}

/**
 * An analyser that keeps its last analysis while the compiled list and the
 * key stay the same.
 * @returns {(scene: Scene, w: number, h: number) => Analysis}
 */
export function createAnalyser() {
  let last = null;
  let lastSlots = null;
  return (scene, w, h) => {
    if (last && lastSlots === scene.slots && last.key === analysisKey(scene, w, h)) return last;
    last = analyse(scene, w, h);
    lastSlots = scene.slots;
    return last;
  };
}
