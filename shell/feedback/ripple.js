// Ripples of accent light from the point of contact, and the pressed look
// that a keyboard press gives an on-screen key.
import { cfg, cssZoom } from './config.js';
import { play } from './presses.js';

const RIPPLE_SPREAD = 2.4; // the dot's diameter per larger side of its element
const PRESS_MS = 130;
// Presses closer together than this are typing at speed: the pressed look
// then comes and goes at once instead of easing. At that pace the easing is
// too brief to see, and without a GPU each of its frames repaints the keypad
// and holds back the keys that follow.
const QUICK_MS = 150;
// Switches a key's transitions off for one change of its look.
const SNAP = 'snap';
// Marks an element that holds ripple dots itself, for as long as it holds one.
const HOST = 'ripple-host';

/** @type {WeakMap<Element, number>} */
const releaseTimers = new WeakMap();

/**
 * Spreads a ripple over `el`, centred on (x, y) in client pixels from its top
 * left corner, or on its centre.
 * @param {Element | null | undefined} el
 * @param {number} [x]
 * @param {number} [y]
 * @returns {HTMLElement | undefined} the dot, while it spreads
 */
export function ripple(el, x, y) {
  if (!cfg.ripple || !el) return undefined;
  // With animations off a ripple would end the moment it starts.
  if (el.ownerDocument.documentElement.classList.contains('no-anim')) return undefined;
  const zoom = cssZoom();
  const rect = el.getBoundingClientRect();
  const size = (Math.max(rect.width, rect.height) / zoom) * RIPPLE_SPREAD;
  const cx = (x ?? rect.width / 2) / zoom;
  const cy = (y ?? rect.height / 2) / zoom;
  const dot = el.ownerDocument.createElement('span');
  dot.className = 'ripple-dot';
  dot.setAttribute('aria-hidden', 'true');
  Object.assign(dot.style, {
    width: `${size}px`,
    height: `${size}px`,
    left: `${cx - size / 2}px`,
    top: `${cy - size / 2}px`,
  });
  for (const type of ['animationend', 'animationcancel']) dot.addEventListener(type, endDot);
  const holder = effectLayer(el);
  if (holder === el) mark(el);
  holder.append(dot);
  return dot;
}

// The dot's own animation events stay with it: the element it lights may
// listen for the end of animations of its own (a shake, an entry).
function endDot(event) {
  event.stopPropagation();
  event.currentTarget.remove();
}

/** @type {MutationObserver | undefined} */
let dotWatcher;

// The mark stays while the element holds a dot, however its dots go: at the
// end of their animation, or with new content that replaced them before
// their animation even started.
function mark(el) {
  el.classList.add(HOST);
  dotWatcher ??= new MutationObserver((records) => {
    for (const { target } of records) if (!hasDot(target)) target.classList.remove(HOST);
  });
  dotWatcher.observe(el, { childList: true });
}

function hasDot(el) {
  for (const child of el.children) if (child.classList.contains('ripple-dot')) return true;
  return false;
}

// Keys carry an effect layer that clips the ripple to their rounded shape.
function effectLayer(el) {
  for (const child of el.children) if (child.classList.contains('fx')) return child;
  return el;
}

/**
 * Gives `el` the pressed look for 130 ms after the latest press, with a
 * centred ripple, and plays the sound of `kind`. Without an element it only
 * plays.
 * @param {Element | null | undefined} el
 * @param {string} kind
 */
export function press(el, kind) {
  if (el) {
    notePress();
    setPressed(el, true);
    clearTimeout(releaseTimers.get(el));
    releaseTimers.set(
      el,
      setTimeout(() => {
        releaseTimers.delete(el);
        setPressed(el, false);
      }, PRESS_MS),
    );
    spreadOnly(ripple(el));
  }
  play(kind);
}

/** @type {HTMLElement | undefined} */
let latestPressDot;

// Typed at speed, only the latest press's ripple spreads: the earlier ones,
// each on a key of its own, would otherwise repaint most of the keypad on
// every frame and hold back the keys that follow.
function spreadOnly(dot) {
  if (typingFast()) latestPressDot?.remove();
  latestPressDot = dot;
}

let latestPress = -Infinity;
let pressGap = Infinity;

function notePress() {
  const now = performance.now();
  pressGap = now - latestPress;
  latestPress = now;
}

/** Whether the latest presses come at typing speed and keep coming. */
function typingFast() {
  return pressGap < QUICK_MS && performance.now() - latestPress < QUICK_MS;
}

function setPressed(el, on) {
  if (!typingFast()) {
    el.classList.toggle('pressed', on);
    return;
  }
  el.classList.add(SNAP);
  el.classList.toggle('pressed', on);
  // The change takes effect with the transitions off; they come back after.
  void getComputedStyle(el).transform;
  el.classList.remove(SNAP);
}
