// Accent colour arithmetic: channels, WCAG 2 luminance and contrast, and the
// accent text colour that stays readable on white panels.

const HEX_COLOUR = /^#[0-9a-f]{6}$/i;
const WHITE_LUMINANCE = 1;
// A little above the 4.5 of level AA, so rounding never lands just below it.
const MIN_CONTRAST = 4.6;
const DARKEN_STEP = 1.08;

export function isHexColour(value) {
  return typeof value === 'string' && HEX_COLOUR.test(value);
}

/** Red, green and blue of "#RRGGBB" as numbers 0 … 255. */
export function channels(hex) {
  return [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
}

/** "0, 183, 255": the channels for rgba() tints at any opacity. */
export function rgbText(hex) {
  return channels(hex).join(', ');
}

function linear(value) {
  const c = value / 255;
  return c <= 0.03928 ? c / 12.92 : ((c + 0.055) / 1.055) ** 2.4;
}

function luminance([r, g, b]) {
  return 0.2126 * linear(r) + 0.7152 * linear(g) + 0.0722 * linear(b);
}

function contrastRatio(lumA, lumB) {
  return (Math.max(lumA, lumB) + 0.05) / (Math.min(lumA, lumB) + 0.05);
}

function toHex(rgb) {
  return `#${rgb.map((c) => Math.round(c).toString(16).padStart(2, '0')).join('')}`.toUpperCase();
}

/** The colour darkened in steps until it reads on white, and the step count. */
export function darkenForWhite(hex) {
  let rgb = channels(hex);
  let steps = 0;
  while (contrastRatio(luminance(rgb), WHITE_LUMINANCE) < MIN_CONTRAST && luminance(rgb) > 0.01) {
    rgb = rgb.map((c) => c / DARKEN_STEP);
    steps += 1;
  }
  return { colour: toHex(rgb), steps };
}

/** The accent as text: unchanged on dark panels, darkened on light ones. */
export function accentTextColour(hex, theme) {
  return theme === 'light' ? darkenForWhite(hex).colour : hex;
}

export function secondaryAccent(hex) {
  return hex.toUpperCase() === '#A67CFF' ? '#FF3D9A' : '#7C5CFF';
}
