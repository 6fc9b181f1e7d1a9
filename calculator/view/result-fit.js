// Fitting the result text to its line: the size goes down in 2-pixel steps
// from the one the style sheet gives (52 pixels, less in short windows) until
// the text fits with 1 pixel of tolerance, never below 14 pixels and at most
// 40 steps; what still does not fit is clipped. The error text keeps its own
// fixed size.
//
// Every trial size costs the browser a layout, so the size comes from a model
// of the text's width, measured once at the style sheet's size; a size is
// tried out only when the model puts it within 2 pixels of the edge. While fitted,
// the line keeps the height of its unfitted text, so the card and the keypad
// below it stay where they are as a long number grows.

const MIN_FONT_PX = 14;
const FONT_STEP_PX = 2;
const MAX_FIT_STEPS = 40;
const TOLERANCE_PX = 1;
// How far the width model may be off; beyond that its verdict stands untried.
const MODEL_DOUBT_PX = 2;

function fits(result) {
  return result.scrollWidth - result.clientWidth <= TOLERANCE_PX;
}

/** Drops an earlier fit, back to the style sheet's size. */
export function clearFit(result) {
  result.style.fontSize = '';
  result.style.lineHeight = '';
}

/**
 * A model of the text's width by size: its glyphs scale with the size, the
 * letter spacing per character does not.
 */
function widthModel(result, style, natural) {
  const spacing = parseFloat(style.letterSpacing) || 0;
  const characters = [...result.textContent].length;
  const glyphs = Math.max(1, result.scrollWidth - characters * spacing);
  return (size) => (glyphs * size) / natural + characters * spacing;
}

/** Shrinks the text of a line whose earlier fit was cleared. */
export function shrinkToFit(result) {
  if (result.classList.contains('error') || fits(result)) return;
  const style = getComputedStyle(result);
  const natural = parseFloat(style.fontSize);
  const lastStep = Math.min(MAX_FIT_STEPS, Math.ceil((natural - MIN_FONT_PX) / FONT_STEP_PX));
  if (lastStep < 1) return;
  const width = widthModel(result, style, natural);
  const room = result.clientWidth + TOLERANCE_PX;
  result.style.lineHeight = style.lineHeight;
  const sizeAt = (step) => Math.max(MIN_FONT_PX, natural - step * FONT_STEP_PX);
  const trySize = (step) => {
    result.style.fontSize = `${sizeAt(step)}px`;
    return fits(result);
  };
  let step = 1;
  while (step < lastStep && width(sizeAt(step)) > room) step++;
  const clear = (size) => Math.abs(width(size) - room) > MODEL_DOUBT_PX;
  if (clear(sizeAt(step)) && (step === 1 || clear(sizeAt(step - 1)))) {
    // The model leaves no doubt either way: no trial needed.
    result.style.fontSize = `${sizeAt(step)}px`;
    return;
  }
  if (trySize(step)) {
    while (step > 1 && !clear(sizeAt(step - 1)) && trySize(step - 1)) step--;
    result.style.fontSize = `${sizeAt(step)}px`;
    return;
  }
  for (let next = step + 1; next <= lastStep; next++) if (trySize(next)) return;
}

/** Fits the result line anew (after a resize or a zoom change). */
export function fitResult() {
  const result = document.getElementById('result');
  if (!result) return;
  clearFit(result);
  shrinkToFit(result);
}
