// One full draw of the plot: grid, axes, tick labels, curves with their
// glow, the markers of roots and extrema, and the hover read-out. The
// arithmetic lives in the pure modules; this file only paints.
import { curveColor } from './colors.js';
import { scanExtrema } from './extrema.js';
import { hoverBox, hoverContent } from './hover.js';
import { cleanPoints } from './points.js';
import { LINE, MOVE, sampleCurve } from './sample.js';
import { simplifyPath } from './simplify.js';
import { gridValues, niceStep, tickLabel } from './ticks.js';
import { screenX, screenY, visibleWindow, worldX } from './view.js';

const LABEL_FONT = '11px "Segoe UI", system-ui, sans-serif';
const BOX_FONT = '12px "Segoe UI", system-ui, sans-serif';
// Lines and marks this far outside the canvas are not drawn at all, which
// also keeps coordinates of a far-away axis out of the canvas's arithmetic.
const MARGIN = 20;
// Labels closer than this to their neighbour, or cut by the canvas edge,
// are left out.
const LABEL_GAP = 8;
const EDGE_GAP = 2;
// How far a drawn line may stray from the samples, in CSS px: a quarter
// pixel for the line itself, a pixel for its soft glow.
const LINE_TOLERANCE = 0.25;
const GLOW_TOLERANCE = 1;
const LINE_WIDTH = 2.4;
// The glow is a wide translucent stroke under the line: a blurred shadow
// looks alike but costs the software canvas many times more per curve.
const GLOW_WIDTH = 8;
const GLOW_ALPHA = 0.18;

// Simplified paths, reused from curve to curve and draw to draw.
let linePath;
let glowPath;

/**
 * @typedef {object} Scene
 * @property {import('./state.js').FunctionEntry[]} fns
 * @property {import('./compile.js').Slot[]} slots
 * @property {import('./state.js').View} view
 * @property {{ x: number, y: number } | null} hover
 */

/** The theme's colours, read at each draw so the canvas follows the theme. */
function themeColors() {
  return {
    grid: App.css('--grid'),
    gridStrong: App.css('--grid-strong'),
    muted: App.css('--muted'),
    panel: App.css('--panel'),
    text: App.css('--text'),
    textSoft: App.css('--text-soft'),
    // The accent as the theme applied it: a stored accent that is no
    // colour shows the default one.
    accent: App.css('--accent'),
  };
}

const inRange = (v, size) => v > -MARGIN && v < size + MARGIN;

/**
 * Draws the scene on the canvas. Returns the kept points of interest, or
 * null when the canvas is not rendered (its view hidden) and nothing was drawn.
 * @param {HTMLCanvasElement} canvas
 * @param {Scene} scene
 * @returns {import('./sample.js').Point[] | null}
 */
export function drawGraph(canvas, scene) {
  if (canvas.getClientRects().length === 0) return null;
  const { ctx, w, h } = App.setupCanvas(canvas);
  const colors = themeColors();
  const win = visibleWindow(scene.view, w, h);
  ctx.clearRect(0, 0, w, h);
  drawGrid(ctx, scene.view, w, h, win, colors);
  const points = drawCurves(ctx, scene, w, h, win);
  const kept = cleanPoints(points, win);
  drawMarkers(ctx, kept, scene.view, w, h, colors);
  if (scene.hover) drawHover(ctx, scene, w, h, colors);
  return kept;
}

function drawGrid(ctx, view, w, h, win, colors) {
  const step = niceStep(view.scale);
  ctx.lineWidth = 1;
  strokeLines(ctx, view, w, h, win, step.minor, colors.grid, 0.45);
  strokeLines(ctx, view, w, h, win, step.major, colors.gridStrong, 0.5);
  drawAxes(ctx, view, w, h, colors.muted);
  drawLabels(ctx, view, w, h, win, step.major, colors.muted);
}

// Crisp one-pixel lines at every multiple of step, stroked together; lines
// that land on the same pixel are drawn once.
function strokeLines(ctx, view, w, h, win, step, color, alpha) {
  ctx.beginPath();
  let last = NaN;
  for (const v of gridValues(win.x0, win.x1, step)) {
    const p = Math.round(screenX(view, w, v)) + 0.5;
    if (p === last) continue;
    last = p;
    ctx.moveTo(p, 0);
    ctx.lineTo(p, h);
  }
  last = NaN;
  for (const v of gridValues(win.y0, win.y1, step)) {
    const q = Math.round(screenY(view, h, v)) + 0.5;
    if (q === last) continue;
    last = q;
    ctx.moveTo(0, q);
    ctx.lineTo(w, q);
  }
  ctx.globalAlpha = alpha;
  ctx.strokeStyle = color;
  ctx.stroke();
  ctx.globalAlpha = 1;
}

function drawAxes(ctx, view, w, h, color) {
  const x = screenX(view, w, 0);
  const y = screenY(view, h, 0);
  ctx.beginPath();
  if (inRange(y, h)) {
    ctx.moveTo(0, y);
    ctx.lineTo(w, y);
  }
  if (inRange(x, w)) {
    ctx.moveTo(x, 0);
    ctx.lineTo(x, h);
  }
  ctx.lineWidth = 1.4;
  ctx.strokeStyle = color;
  ctx.stroke();
}

function drawLabels(ctx, view, w, h, win, step, color) {
  ctx.font = LABEL_FONT;
  ctx.fillStyle = color;
  ctx.textBaseline = 'alphabetic';
  drawXLabels(ctx, view, w, h, win, step);
  drawYLabels(ctx, view, w, h, win, step);
}

// Below the x axis, held inside the canvas when the axis is out of view;
// a label that would overlap its neighbour or the edge is left out.
function drawXLabels(ctx, view, w, h, win, step) {
  const baseline = Math.min(h - 6, Math.max(14, screenY(view, h, 0) + 14));
  ctx.textAlign = 'center';
  let right = -Infinity;
  for (const v of gridValues(win.x0, win.x1, step)) {
    if (Math.abs(v) <= step / 2) continue;
    const text = tickLabel(v, step, App.fmtPrecise);
    const x = Math.round(screenX(view, w, v)) + 0.5;
    const half = ctx.measureText(text).width / 2;
    if (x - half < Math.max(right + LABEL_GAP, EDGE_GAP) || x + half > w - EDGE_GAP) continue;
    right = x + half;
    ctx.fillText(text, x, baseline);
  }
}

// Beside the y axis: left of it, or right of it when the axis is near or
// beyond the left edge; at the right edge when the axis is off to the right.
function drawYLabels(ctx, view, w, h, win, step) {
  const axis = screenX(view, w, 0) - 6;
  const a = Math.min(w - 6, Math.max(6, axis));
  const leftAligned = axis < 30;
  ctx.textAlign = leftAligned ? 'left' : 'right';
  const x = leftAligned ? a + 10 : a;
  let last = Infinity;
  for (const v of gridValues(win.y0, win.y1, step)) {
    if (Math.abs(v) <= step / 2) continue;
    const y = Math.round(screenY(view, h, v)) + 0.5;
    if (last - y < LABEL_GAP + 11) continue;
    last = y;
    ctx.fillText(tickLabel(v, step, App.fmtPrecise), x, y + 4);
  }
}

function drawCurves(ctx, scene, w, h, win) {
  const points = [];
  ctx.lineJoin = 'round';
  ctx.lineCap = 'round';
  scene.slots.forEach((f, i) => {
    if (!scene.fns[i]?.on || typeof f !== 'function') return;
    const samples = sampleCurve(f, scene.view, w, h, points, i);
    linePath = simplifyPath(samples, LINE_TOLERANCE, linePath);
    glowPath = simplifyPath(linePath, GLOW_TOLERANCE, glowPath);
    const color = curveColor(i);
    ctx.strokeStyle = color;
    ctx.globalAlpha = GLOW_ALPHA;
    ctx.lineWidth = GLOW_WIDTH;
    strokePath(ctx, glowPath);
    ctx.globalAlpha = 1;
    ctx.lineWidth = LINE_WIDTH;
    strokePath(ctx, linePath);
    scanExtrema(f, win, points, i);
  });
  ctx.lineCap = 'butt';
  return points;
}

function strokePath(ctx, path) {
  ctx.beginPath();
  const { px, py, op } = path;
  for (let k = 0; k < path.length; k++) {
    if (op[k] === LINE) ctx.lineTo(px[k], py[k]);
    else if (op[k] === MOVE) ctx.moveTo(px[k], py[k]);
  }
  ctx.stroke();
}

function drawMarkers(ctx, points, view, w, h, colors) {
  ctx.lineWidth = 2;
  ctx.fillStyle = colors.panel;
  for (const p of points) {
    const x = screenX(view, w, p.x);
    const y = screenY(view, h, p.y);
    if (!inRange(x, w) || !inRange(y, h)) continue;
    ctx.beginPath();
    ctx.arc(x, y, 4, 0, 2 * Math.PI);
    ctx.fill();
    ctx.strokeStyle = curveColor(p.curve);
    ctx.stroke();
  }
}

function drawHover(ctx, scene, w, h, colors) {
  const { x: hx, y: hy } = scene.hover;
  const x = worldX(scene.view, w, hx);
  drawCursorLine(ctx, hx, h, colors.accent);
  const { head, rows } = hoverContent(scene.fns, scene.slots, x, App.fmt);
  for (const row of rows) drawHoverDot(ctx, hx, screenY(scene.view, h, row.y), h, row.curve);
  ctx.font = BOX_FONT;
  const widest = Math.max(
    ...[head, ...rows.map((r) => r.text)].map((t) => ctx.measureText(t).width),
  );
  const box = hoverBox(hx, hy, w, h, widest, rows.length);
  ctx.beginPath();
  ctx.roundRect(box.left, box.top, box.width, box.height, 8);
  ctx.fillStyle = colors.panel;
  ctx.fill();
  ctx.lineWidth = 1;
  ctx.strokeStyle = colors.accent;
  ctx.stroke();
  ctx.textAlign = 'left';
  ctx.fillStyle = colors.text;
  ctx.fillText(head, box.left + 10, box.top + 16);
  rows.forEach((row, k) => {
    ctx.fillStyle = curveColor(row.curve);
    ctx.fillRect(box.left + 10, box.top + 26 + 18 * k, 8, 8);
    ctx.fillStyle = colors.textSoft;
    ctx.fillText(row.text, box.left + 24, box.top + 34 + 18 * k);
  });
}

function drawCursorLine(ctx, hx, h, color) {
  ctx.beginPath();
  ctx.moveTo(hx, 0);
  ctx.lineTo(hx, h);
  ctx.globalAlpha = 0.6;
  ctx.setLineDash([4, 4]);
  ctx.lineWidth = 1;
  ctx.strokeStyle = color;
  ctx.stroke();
  ctx.setLineDash([]);
  ctx.globalAlpha = 1;
}

function drawHoverDot(ctx, x, y, h, curve) {
  if (!inRange(y, h)) return;
  const color = curveColor(curve);
  ctx.beginPath();
  ctx.arc(x, y, 5, 0, 2 * Math.PI);
  ctx.fillStyle = color;
  ctx.shadowColor = color;
  ctx.shadowBlur = 14;
  ctx.fill();
  ctx.shadowBlur = 0;
  ctx.shadowColor = 'transparent';
}
