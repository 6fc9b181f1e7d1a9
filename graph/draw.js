// Painting, on three stacked canvases: the grid (axes and tick labels), the
// curves with their markers, and the overlay with the hover read-out and
// the traced x. Painting reads an analysis and never searches; a hover
// repaints only the overlay, and a drag paints the curves without their
// glow and with the markers found before it.
import { curveColor } from './colors.js';
import { hoverBox } from './hover.js';
import { LINE, MOVE } from './sample.js';
import { simplifyPath } from './simplify.js';
import { gridValues, niceStep, tickLabel } from './ticks.js';
import { screenX, screenY, visibleWindow } from './view.js';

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
const SLOPE_WIDTH = 1.6;
const SLOPE_DASH = [6, 5];

// Simplified paths, reused from curve to curve and paint to paint.
let linePath;
let glowPath;

/**
 * @typedef {import('./analyse.js').Analysis} Analysis
 * @typedef {{ x: number, y: number } | null} Hover
 */

/** The theme's colours, read at each paint so the canvas follows the theme. */
export function themeColors() {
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

/** Whether the canvas is rendered at all (its view shown). */
export const rendered = (canvas) => canvas.getClientRects().length > 0;

/**
 * Clears the canvas, sized to its box, and returns its context in CSS px.
 * @param {HTMLCanvasElement} canvas
 */
export function freshCanvas(canvas) {
  const { ctx, w, h } = App.setupCanvas(canvas);
  ctx.clearRect(0, 0, w, h);
  return { ctx, w, h };
}

/** Grid, axes and tick labels of the view. */
export function paintGrid(ctx, view, w, h, colors) {
  const win = visibleWindow(view, w, h);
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

// One curve: the glow, the line on it, and the slope dashed when shown.
function strokeCurve(ctx, curve, samples, slope, glow) {
  const color = curveColor(curve);
  linePath = simplifyPath(samples, LINE_TOLERANCE, linePath);
  ctx.strokeStyle = color;
  if (glow) {
    glowPath = simplifyPath(linePath, GLOW_TOLERANCE, glowPath);
    ctx.globalAlpha = GLOW_ALPHA;
    ctx.lineWidth = GLOW_WIDTH;
    strokePath(ctx, glowPath);
    ctx.globalAlpha = 1;
  }
  ctx.lineWidth = LINE_WIDTH;
  strokePath(ctx, linePath);
  if (!slope) return;
  ctx.lineWidth = SLOPE_WIDTH;
  ctx.setLineDash(SLOPE_DASH);
  strokePath(ctx, (linePath = simplifyPath(slope, LINE_TOLERANCE, linePath)));
  ctx.setLineDash([]);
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

/**
 * The curves of the analysis and the markers of its points.
 * @param {CanvasRenderingContext2D} ctx a cleared context in CSS px
 * @param {Pick<Analysis, 'view' | 'w' | 'h' | 'curves' | 'points'>} analysis
 *   the points may be those of an earlier view (they are placed by world position)
 * @param {boolean} glow false while a drag is under way
 */
export function paintCurves(ctx, analysis, colors, glow = true) {
  ctx.lineJoin = 'round';
  ctx.lineCap = 'round';
  for (const c of analysis.curves) strokeCurve(ctx, c.curve, c.samples, c.slope, glow);
  ctx.lineCap = 'butt';
  drawMarkers(ctx, analysis, colors);
}

// A root or turn is a ring in its curve's colour; a crossing is a ring
// half in either curve's colour.
function drawMarkers(ctx, analysis, colors) {
  const { view, w, h } = analysis;
  ctx.lineWidth = 2;
  ctx.fillStyle = colors.panel;
  for (const p of analysis.points) {
    const x = screenX(view, w, p.x);
    const y = screenY(view, h, p.y);
    if (!inRange(x, w) || !inRange(y, h)) continue;
    ctx.beginPath();
    ctx.arc(x, y, 4, 0, 2 * Math.PI);
    ctx.fill();
    ctx.strokeStyle = curveColor(p.curve);
    if (p.kind !== 'cross') {
      ctx.stroke();
      continue;
    }
    ctx.beginPath();
    ctx.arc(x, y, 4, Math.PI / 2, (3 * Math.PI) / 2);
    ctx.stroke();
    ctx.beginPath();
    ctx.arc(x, y, 4, -Math.PI / 2, Math.PI / 2);
    ctx.strokeStyle = curveColor(p.other);
    ctx.stroke();
  }
}

// Half the width of the column a cursor line and its dots cover.
const COLUMN_HALF = 10;
const DOT_R = 5;
const HALO_R = 9;
const HALO_ALPHA = 0.3;

/**
 * The overlay: the traced x's line and dots, then the hover read-out.
 * @param {CanvasRenderingContext2D} ctx a context in CSS px, clear where
 *   the last overlay painted
 * @param {{ view: import('./state.js').View, w: number, h: number }} frame
 * @param {{ x: number, rows: import('./hover.js').HoverRow[] } | null} trace
 * @param {{ hx: number, hy: number, head: string, rows: import('./hover.js').HoverRow[] } | null} hover
 * @returns {{ x: number, y: number, w: number, h: number }[]} the rectangles
 *   painted, so that the next overlay clears only them
 */
export function paintOverlay(ctx, frame, trace, hover, colors) {
  const painted = [];
  if (trace) {
    const tx = screenX(frame.view, frame.w, trace.x);
    if (inRange(tx, frame.w)) {
      drawColumn(ctx, frame, tx, trace.rows, colors);
      painted.push(column(tx, frame.h));
    }
  }
  if (hover) {
    drawColumn(ctx, frame, hover.hx, hover.rows, colors);
    painted.push(column(hover.hx, frame.h), drawBox(ctx, frame, hover, colors));
  }
  return painted;
}

const column = (x, h) => ({ x: x - COLUMN_HALF, y: 0, w: 2 * COLUMN_HALF, h });

function drawColumn(ctx, { view, h }, x, rows, colors) {
  drawCursorLine(ctx, x, h, colors.accent);
  for (const row of rows) drawDot(ctx, x, screenY(view, h, row.y), h, row.curve);
}

function drawBox(ctx, { w, h }, { hx, hy, head, rows }, colors) {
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
    if (row.slope) {
      ctx.fillRect(box.left + 10, box.top + 29 + 18 * k, 8, 2);
    } else ctx.fillRect(box.left + 10, box.top + 26 + 18 * k, 8, 8);
    ctx.fillStyle = colors.textSoft;
    ctx.fillText(row.text, box.left + 24, box.top + 34 + 18 * k);
  });
  return { x: box.left - 2, y: box.top - 2, w: box.width + 4, h: box.height + 4 };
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

// A dot with a soft halo (a translucent disc: a blurred shadow costs the
// software canvas far more and spreads further than the column it clears).
function drawDot(ctx, x, y, h, curve) {
  if (!inRange(y, h)) return;
  ctx.fillStyle = curveColor(curve);
  ctx.globalAlpha = HALO_ALPHA;
  ctx.beginPath();
  ctx.arc(x, y, HALO_R, 0, 2 * Math.PI);
  ctx.fill();
  ctx.globalAlpha = 1;
  ctx.beginPath();
  ctx.arc(x, y, DOT_R, 0, 2 * Math.PI);
  ctx.fill();
}
