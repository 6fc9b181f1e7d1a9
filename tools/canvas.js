// Canvas set-up and theme colour lookup shared by every canvas of the page
// (plotter, finance chart, histogram); published as `App.setupCanvas` and
// `App.css`. Drawing is done in page pixels; the backing store is sized in
// device pixels so lines stay crisp at every pixel ratio and zoom.

const MIN_SIDE = 10;

/**
 * Sizes the canvas's backing store and scales its context to page pixels.
 * @param {HTMLCanvasElement} canvas
 * @returns {{ ctx: CanvasRenderingContext2D, w: number, h: number }}
 */
export function setupCanvas(canvas) {
  const z = globalThis.App?.cssZoom || 1;
  const r = globalThis.devicePixelRatio || 1;
  const rect = canvas.getBoundingClientRect();
  const w = Math.max(MIN_SIDE, rect.width / z);
  const h = Math.max(MIN_SIDE, rect.height / z);
  const width = Math.round(w * r * z);
  const height = Math.round(h * r * z);
  // Assigning a size clears the canvas even when it is unchanged, which a
  // draw wants anyway; skipping equal sizes saves reallocating the store.
  if (canvas.width !== width) canvas.width = width;
  if (canvas.height !== height) canvas.height = height;
  const ctx = canvas.getContext('2d');
  ctx.setTransform(r * z, 0, 0, r * z, 0, 0);
  return { ctx, w, h };
}

/**
 * The current value of a style custom property on the page root, trimmed.
 * @param {string} name such as "--grid"
 */
export function css(name) {
  return getComputedStyle(document.documentElement).getPropertyValue(name).trim();
}
