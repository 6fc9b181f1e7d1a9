// One press, one sound. A pointer press on an element that `attachRipple`
// watches sounds once its click has run: with the voice that the click's own
// handlers played first (the most specific one: "fn" on a memory button, the
// error of a refused action), or with the element's default voice when they
// played none. Every further sound the same click asks for is dropped, so a
// handler and the ripple can never both sound.
import { play as sound } from './sound.js';

/**
 * The pointer press being watched: its element and default voice, the click
 * that ends it once that click is on its way, and whether it has sounded.
 * @type {{el: Element, kind: string, click: Event | null, sounded: boolean} | null}
 */
let press = null;
const watchedWindows = new WeakSet();

/**
 * Starts watching a pointer press on `el`, whose default voice is `kind`.
 * @param {Element} el
 * @param {string} kind
 */
export function beginPress(el, kind) {
  press = { el, kind, click: null, sounded: false };
  const win = el.ownerDocument.defaultView;
  if (!win || watchedWindows.has(win)) return;
  watchedWindows.add(win);
  // The window sees a click first (capture) and last (bubbling).
  win.addEventListener('click', onClickStart, true);
  win.addEventListener('click', onClickEnd);
}

function onClickStart(event) {
  if (!press || press.click) return;
  if (event.target instanceof Node && press.el.contains(event.target)) {
    press.click = event;
    // A handler that stops the click on its way up must not cost the sound.
    setTimeout(() => onClickEnd(event));
  } else {
    press = null; // released elsewhere: no click of its own, no sound
  }
}

function onClickEnd(event) {
  if (!press || press.click !== event) return;
  const { kind, sounded } = press;
  press = null;
  if (!sounded) sound(kind);
}

/** Whether a watched press's click is being handled now. */
function inPressClick() {
  return Boolean(press?.click && press.click.eventPhase !== Event.NONE);
}

/**
 * Plays the click sound of a kind (digit, op, fn, equals, clear, error,
 * soft); during a watched press's click, only the first sound asked for.
 * @param {string} kind
 */
export function play(kind) {
  if (inPressClick()) {
    if (press.sounded) return;
    press.sounded = true;
  }
  sound(kind);
}

/**
 * For a sound that follows an asynchronous step (a clipboard write), asked
 * for when the step starts: the function that plays it, or one that does
 * nothing when the press that started the step has sounded already. It
 * takes the press's sound, so the default voice does not play as well.
 * @param {string} kind
 * @returns {() => void}
 */
export function soundLater(kind) {
  if (inPressClick()) {
    if (press.sounded) return () => {};
    press.sounded = true;
  }
  return () => sound(kind);
}
