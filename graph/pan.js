// A drag moves the curves already painted instead of painting them again:
// the curve layer of the last full paint is kept on a canvas of its own and
// copied onto the visible one at the drag's offset in whole device pixels;
// only the strips that come into view are sampled and painted, glow and
// markers included, so a dragged frame looks as a full paint would. (A
// canvas copied onto another costs the software canvas a few milliseconds
// at 3200 × 2000; copied onto itself, a hundred times more.)
import { sampleScene } from './analyse.js';
import { paintCurves } from './draw.js';

// Once the strips of a frame cover more than this share of the width or
// the height, the frame is kept in place of the copy, so strips stay narrow.
const RENEW_SHARE = 0.25;
// Columns sampled beyond a strip's edges, in CSS px: strokes and their glow
// reaching into the strip from outside are painted whole within it.
const STRIP_MARGIN = 8;

/**
 * @typedef {object} Layer what a curve layer shows
 * @property {import('./state.js').View} view the view its pixels show
 * @property {string} key the curves drawn (see `layerKey`)
 * @property {number} w CSS px
 * @property {number} h CSS px
 * @property {number} ratio device pixels per CSS px
 * @property {number} width backing store width
 * @property {number} height backing store height
 */

/** What decides the pixels of a curve layer apart from the view's centre. */
export const layerKey = (fns, scale) =>
  `${fns.map((e) => `${e.on ? 1 : 0}${e.d ? 1 : 0}`).join('')} ${scale}`;

/**
 * The strips of a canvas of width × height device pixels left uncovered by
 * a copy moved by (ox, oy): columns at the left or right, rows at the top
 * or bottom, as [x, y, w, h].
 */
export function uncovered(width, height, ox, oy) {
  const strips = [];
  if (ox > 0) strips.push([0, 0, Math.min(ox, width), height]);
  else if (ox < 0) strips.push([Math.max(0, width + ox), 0, Math.min(-ox, width), height]);
  if (oy > 0) strips.push([0, 0, width, Math.min(oy, height)]);
  else if (oy < 0) strips.push([0, Math.max(0, height + oy), width, Math.min(-oy, height)]);
  return strips;
}

/**
 * @param {HTMLCanvasElement} canvas the visible curve layer
 */
export function createPanLayer(canvas) {
  const kept = document.createElement('canvas');
  /** @type {Layer | null} what the visible layer shows after a full paint */
  let painted = null;
  /** @type {Layer | null} what the kept copy shows */
  let copy = null;

  function keep(shows) {
    if (kept.width !== canvas.width) kept.width = canvas.width;
    if (kept.height !== canvas.height) kept.height = canvas.height;
    const ctx = kept.getContext('2d');
    ctx.globalCompositeOperation = 'copy';
    ctx.drawImage(canvas, 0, 0);
    ctx.globalCompositeOperation = 'source-over';
    copy = shows;
  }

  // One strip: cleared and painted from samples of its columns alone, the
  // pen lifted away from its rows, clipped in device pixels so its edges
  // meet the copy.
  function paintStrip(ctx, [x, y, sw, sh], scene, layer, points, colors) {
    const { w, h, ratio, view } = layer;
    ctx.save();
    ctx.beginPath();
    ctx.rect(x, y, sw, sh);
    ctx.clip();
    ctx.clearRect(x, y, sw, sh);
    ctx.setTransform(ratio, 0, 0, ratio, 0, 0);
    const part = {
      from: x / ratio - STRIP_MARGIN,
      to: (x + sw) / ratio + STRIP_MARGIN,
      top: y / ratio,
      bottom: (y + sh) / ratio,
    };
    const curves = sampleScene({ ...scene, view }, w, h, part);
    paintCurves(ctx, { view, w, h, curves, points }, colors);
    ctx.restore();
  }

  return {
    /**
     * Notes that the visible layer was painted in full for `layer`.
     * @param {Omit<Layer, 'width' | 'height'>} layer
     */
    painted(layer) {
      painted = { ...layer, width: canvas.width, height: canvas.height };
      copy = null;
    },

    /** Notes that the visible layer shows something else (a sketch). */
    forget() {
      painted = null;
      copy = null;
    },

    /**
     * Paints the layer for `scene` moved from what was painted; false, with
     * nothing painted, when the curves, the scale or the size differ.
     * @param {import('./analyse.js').Scene} scene
     * @param {Omit<Layer, 'width' | 'height'>} want
     * @param {import('./sample.js').Point[]} points the markers to draw
     */
    pan(scene, want, points, colors) {
      const base = copy ?? painted;
      const same =
        base &&
        base.key === want.key &&
        base.w === want.w &&
        base.h === want.h &&
        base.ratio === want.ratio &&
        base.width === canvas.width &&
        base.height === canvas.height;
      if (!same) return false;
      if (!copy) keep(painted);
      const { view } = want;
      const unit = view.scale * want.ratio;
      const ox = Math.round((copy.view.cx - view.cx) * unit);
      const oy = Math.round((view.cy - copy.view.cy) * unit);
      if (!Number.isFinite(ox) || !Number.isFinite(oy)) return false;
      // What the moved copy shows: the wanted view within half a device pixel.
      const shows = {
        ...copy,
        view: { cx: copy.view.cx - ox / unit, cy: copy.view.cy + oy / unit, scale: view.scale },
      };
      const ctx = canvas.getContext('2d');
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = 'copy';
      ctx.drawImage(kept, ox, oy);
      ctx.globalCompositeOperation = 'source-over';
      for (const strip of uncovered(canvas.width, canvas.height, ox, oy)) {
        paintStrip(ctx, strip, scene, shows, points, colors);
      }
      ctx.setTransform(want.ratio, 0, 0, want.ratio, 0, 0);
      if (Math.abs(ox) > RENEW_SHARE * canvas.width || Math.abs(oy) > RENEW_SHARE * canvas.height) {
        keep(shows);
      }
      return true;
    },
  };
}
