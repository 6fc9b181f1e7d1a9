// Zoom factors: the size presets and the keyboard's steps between them.

export const SIZES = Object.freeze({ s: 0.9, m: 1, l: 1.15, xl: 1.3 });
const ZOOM_MIN = 0.9;
const ZOOM_MAX = 1.3;

function clampZoom(factor) {
  return Math.min(ZOOM_MAX, Math.max(ZOOM_MIN, factor));
}

/** The factor after a keyboard step: delta ±0.1, or 0 for back to 1. */
export function nextZoom(current, delta) {
  if (delta === 0) return 1;
  return clampZoom(Math.round((current + delta) * 100) / 100);
}

/** The preset with exactly this factor, else "custom". */
export function presetOf(factor) {
  return Object.keys(SIZES).find((key) => SIZES[key] === factor) ?? 'custom';
}

/** The zoom to start with: the stored factor, 1 when it is 0 or missing. */
export function startZoom(stored) {
  return Number.isFinite(stored) && stored !== 0 ? clampZoom(stored) : 1;
}
