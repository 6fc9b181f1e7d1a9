// The caret's blink: 1.05 s, on and off without fading. A timer flips one
// class of the expression line every half period; an endless CSS animation
// would have the display repainted on every frame. Each redraw shows the
// caret anew. While the window rests (the context's `inUse`) the caret stays
// shown, as in a desktop's text fields; with animations off it never blinks.
import { context } from './view-context.js';

const HALF_PERIOD_MS = 525;
const OFF = 'caret-off';

/** @type {Element | null} */
let line = null;
let timer = 0;

function canBlink() {
  return (
    line?.querySelector('.caret') != null &&
    context.inUse() &&
    !document.documentElement.classList.contains('no-anim')
  );
}

function flip() {
  timer = 0;
  if (!canBlink()) {
    line?.classList.remove(OFF);
    return;
  }
  line.classList.toggle(OFF);
  timer = setTimeout(flip, HALF_PERIOD_MS);
}

/**
 * Shows the caret of the expression line and blinks it from now on.
 * @param {Element} expressionLine
 */
export function restartBlink(expressionLine) {
  line = expressionLine;
  line.classList.remove(OFF);
  clearTimeout(timer);
  timer = setTimeout(flip, HALF_PERIOD_MS);
}

/** Start-up: the caret blinks again when the window comes back into use. */
export function wireCaretBlink() {
  context.onWake(() => {
    if (line && !timer) restartBlink(line);
  });
}
