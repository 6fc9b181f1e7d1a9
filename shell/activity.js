// Whether someone is using the window: it is shown and focused, and it had
// an input in the last few seconds. Without a GPU every step of an ambient
// effect (the drifting glow, the blinking caret) repaints in software, so
// such effects run only while the window is in use and rest otherwise, the
// way a desktop's text fields stop blinking.

const REST_AFTER_MS = 8000;
const INPUTS = ['keydown', 'pointerdown', 'pointermove', 'wheel'];
const PRESSES = new Set(['keydown', 'pointerdown']);

let lastInput = performance.now(); // the page starts in use
let lastPress = -Infinity;
/** @type {Set<() => void>} */
const wakeListeners = new Set();

const now = () => performance.now();

function shownAndFocused() {
  return !document.hidden && document.hasFocus();
}

/** Whether the window is shown, focused and had an input lately. */
export function inUse() {
  return shownAndFocused() && now() - lastInput < REST_AFTER_MS;
}

/** Milliseconds until the window rests unless another input comes. */
export function untilRest() {
  return Math.max(0, REST_AFTER_MS - (now() - lastInput));
}

/** Milliseconds since the last key or button press (Infinity before any). */
export function sincePress() {
  return now() - lastPress;
}

/**
 * Calls `listener` whenever the window comes back into use: an input after
 * a rest, or the window shown or focused again.
 * @param {() => void} listener
 */
export function onWake(listener) {
  wakeListeners.add(listener);
}

function wake() {
  if (!inUse()) return;
  for (const listener of wakeListeners) {
    try {
      listener();
    } catch (err) {
      console.warn('activity: a wake listener failed', err);
    }
  }
}

// Coming back to the window (focusing it, showing it again) counts as an
// input too.
function noteInput(event) {
  const resting = !inUse();
  lastInput = now();
  if (PRESSES.has(event.type)) lastPress = lastInput;
  if (resting) wake();
}

/** Start-up: follows the inputs, the focus and the visibility of the page. */
export function watchActivity() {
  for (const type of INPUTS) {
    addEventListener(type, noteInput, { capture: true, passive: true });
  }
  addEventListener('focus', noteInput);
  document.addEventListener('visibilitychange', noteInput);
}
