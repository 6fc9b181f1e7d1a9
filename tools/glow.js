// The soft glow of the tool charts, drawn as the plotter draws its own: a
// wide translucent stroke under the shape. A blurred shadow looks alike but
// is the costliest thing a software canvas draws.

const GLOW_WIDTH = 8;
const GLOW_ALPHA = 0.18;

/**
 * Strokes the current path wide and translucent in `color`; the caller then
 * draws the shape itself on top.
 * @param {CanvasRenderingContext2D} ctx
 * @param {string} color
 */
export function strokeGlow(ctx, color) {
  ctx.save();
  ctx.globalAlpha = GLOW_ALPHA;
  ctx.strokeStyle = color;
  ctx.lineWidth = GLOW_WIDTH;
  ctx.lineJoin = 'round';
  ctx.stroke();
  ctx.restore();
}
