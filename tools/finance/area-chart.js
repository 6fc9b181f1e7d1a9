// The area chart of the loan and savings calculators: a few series over the
// same categories, each a filled, glowing line, with a value grid and a
// legend. Colours come from the theme at every draw.
import { strokeGlow } from '../glow.js';

const LEFT = 64;
const RIGHT = 12;
const TOP = 14;
const BOTTOM = 24;
const GRID_STEPS = 4;
const MAX_CATEGORY_LABELS = 8;
const CLIP_BELOW_AXIS = 6; // room for the glow of a line along the axis

/**
 * @typedef {{ values: number[], color: string, label: string }} ChartSeries
 * color is written #RRGGBB
 */

/**
 * The value of the chart's top line: the largest of 1 and every value.
 * @param {ChartSeries[]} series
 */
export function chartMax(series) {
  let max = 1;
  for (const { values } of series) for (const v of values) if (v > max) max = v;
  return max;
}

/** The values of the grid lines, from 0 up to `max`. */
export function gridValues(max) {
  return Array.from({ length: GRID_STEPS + 1 }, (_, k) => (max * k) / GRID_STEPS);
}

/** Indices of the points whose category is written under the chart. */
export function labelledIndices(n) {
  const step = Math.ceil(n / MAX_CATEGORY_LABELS);
  const indices = [];
  for (let i = 0; i < n; i += step) indices.push(i);
  return indices;
}

/**
 * Draws the chart; nothing while the canvas is not rendered. A series with a
 * value beyond the doubles leaves the canvas empty.
 * @param {HTMLCanvasElement} canvas
 * @param {ChartSeries[]} series
 * @param {string[]} xLabels
 * @param {(v: number) => string} fmtY
 */
export function areaChart(canvas, series, xLabels, fmtY) {
  if (canvas.getClientRects().length === 0) return;
  const { ctx, w, h } = App.setupCanvas(canvas);
  ctx.clearRect(0, 0, w, h);
  if (!series.every(({ values }) => values.every(Number.isFinite))) return;
  const max = chartMax(series);
  const n = series[0]?.values.length ?? 0;
  const frame = {
    x: (i) => LEFT + (i / Math.max(1, n - 1)) * (w - LEFT - RIGHT),
    y: (v) => h - BOTTOM - (v / max) * (h - TOP - BOTTOM),
  };
  ctx.font = `11px ${App.css('--font') || 'sans-serif'}`;
  drawGrid(ctx, frame, w, max, fmtY);
  drawCategories(ctx, frame, h, xLabels, n);
  // Values below zero (a negative rate) stop at the axis.
  ctx.save();
  ctx.beginPath();
  ctx.rect(0, 0, w, h - BOTTOM + CLIP_BELOW_AXIS);
  ctx.clip();
  for (const s of series) drawSeries(ctx, frame, h, s);
  ctx.restore();
  drawLegend(ctx, series);
}

function drawGrid(ctx, frame, w, max, fmtY) {
  ctx.lineWidth = 1;
  ctx.strokeStyle = App.css('--grid');
  ctx.fillStyle = App.css('--muted');
  ctx.textAlign = 'right';
  for (const value of gridValues(max)) {
    // Half a pixel off the grid keeps a one-pixel line sharp.
    const y = Math.round(frame.y(value)) + 0.5;
    ctx.beginPath();
    ctx.moveTo(LEFT, y);
    ctx.lineTo(w - RIGHT, y);
    ctx.stroke();
    ctx.fillText(fmtY(value), LEFT - 8, y + 4);
  }
}

function drawCategories(ctx, frame, h, xLabels, n) {
  ctx.fillStyle = App.css('--muted');
  ctx.textAlign = 'center';
  for (const i of labelledIndices(n)) ctx.fillText(xLabels[i] ?? '', frame.x(i), h - 6);
}

function drawSeries(ctx, frame, h, { values, color }) {
  const gradient = ctx.createLinearGradient(0, TOP, 0, h - BOTTOM);
  gradient.addColorStop(0, `${color}66`);
  gradient.addColorStop(1, `${color}05`);
  const line = () => {
    ctx.beginPath();
    values.forEach((v, i) => ctx.lineTo(frame.x(i), frame.y(v)));
  };
  line();
  ctx.lineTo(frame.x(values.length - 1), frame.y(0));
  ctx.lineTo(frame.x(0), frame.y(0));
  ctx.closePath();
  ctx.fillStyle = gradient;
  ctx.fill();
  line();
  strokeGlow(ctx, color);
  ctx.strokeStyle = color;
  ctx.lineWidth = 2.2;
  ctx.lineJoin = 'round';
  ctx.stroke();
}

function drawLegend(ctx, series) {
  ctx.textAlign = 'left';
  let x = LEFT + 8;
  for (const { color, label } of series) {
    ctx.fillStyle = color;
    ctx.fillRect(x, TOP, 10, 10);
    ctx.fillStyle = App.css('--text-soft');
    ctx.fillText(label, x + 15, TOP + 9);
    x += ctx.measureText(label).width + 34;
  }
}
