// The histogram of the statistics view: equal-width bins from the smallest
// to the largest value, drawn as glowing accent bars.
import { strokeGlow } from '../glow.js';

const MAX_BINS = 24;
const SIDE = 16;
const TOP = 26;
const BOTTOM = 26;
const GAP = 2; // between a bar and the edge of its slot
const MAX_CORNER = 5;

/**
 * @typedef {{ lo: number, hi: number, width: number, counts: number[] }} Bins
 */

/**
 * Bins of an ascending, non-empty list: √n + 1 of them, 2 to 24; the
 * largest value falls into the last bin. Values that are all equal (one
 * value among them) fill one bin of no width.
 * @param {ArrayLike<number>} sorted
 * @returns {Bins}
 */
export function histogram(sorted) {
  const n = sorted.length;
  const lo = sorted[0];
  const hi = sorted[n - 1];
  if (lo === hi) return { lo, hi, width: 0, counts: [n] };
  const bins = Math.min(MAX_BINS, Math.ceil(Math.sqrt(n)) + 1);
  let width = (hi - lo) / bins;
  // A span beyond the doubles is measured in bin widths from each end.
  const spanOverflows = !Number.isFinite(width);
  if (spanOverflows) width = hi / bins - lo / bins;
  const counts = new Array(bins).fill(0);
  for (let i = 0; i < n; i++) {
    const x = sorted[i];
    const offset = spanOverflows ? x / width - lo / width : (x - lo) / width;
    counts[Math.min(bins - 1, Math.floor(offset))]++;
  }
  return { lo, hi, width, counts };
}

/**
 * Draws the histogram; nothing while the canvas is not rendered.
 * @param {HTMLCanvasElement} canvas
 * @param {ArrayLike<number>} sorted
 */
export function drawHist(canvas, sorted) {
  if (canvas.getClientRects().length === 0) return;
  const { ctx, w, h } = App.setupCanvas(canvas);
  ctx.clearRect(0, 0, w, h);
  if (sorted.length === 0) return;
  const { lo, hi, counts } = histogram(sorted);
  const font = App.css('--font') || 'sans-serif';
  ctx.textBaseline = 'alphabetic';
  ctx.font = `600 11px ${font}`;
  ctx.fillStyle = App.css('--accent-text');
  ctx.textAlign = 'left';
  ctx.fillText(App.t('stats.hist').toUpperCase(), SIDE, 14);
  drawBars(ctx, w, h, counts);
  ctx.font = `11px ${font}`;
  ctx.fillStyle = App.css('--muted');
  ctx.fillText(App.fmtPrecise(lo), SIDE, h - 8);
  ctx.textAlign = 'right';
  ctx.fillText(App.fmtPrecise(hi), w - SIDE, h - 8);
}

function drawBars(ctx, w, h, counts) {
  const accent = App.css('--accent');
  const top = Math.max(...counts);
  const slot = (w - 2 * SIDE) / counts.length;
  counts.forEach((count, i) => {
    const height = (count / top) * (h - TOP - BOTTOM);
    const width = slot - 2 * GAP;
    if (height <= 0 || width <= 0) return;
    const left = SIDE + i * slot + GAP;
    const bottom = h - BOTTOM;
    const gradient = ctx.createLinearGradient(0, bottom - height, 0, bottom);
    gradient.addColorStop(0, accent);
    gradient.addColorStop(1, `${accent}22`);
    ctx.fillStyle = gradient;
    ctx.beginPath();
    ctx.roundRect(left, bottom - height, width, height, [
      Math.min(MAX_CORNER, height / 2, width / 2),
      Math.min(MAX_CORNER, height / 2, width / 2),
      0,
      0,
    ]);
    strokeGlow(ctx, accent);
    ctx.fill();
  });
}
