// Pointer-driven feedback on groups of elements: the reveal light that
// follows the pointer across the keys, and ripples with a sound on press.
import { cfg, cssZoom } from './config.js';
import { ripple } from './ripple.js';
import { beginPress } from './presses.js';

const AWAY = '-200px'; // far enough outside any key that nothing is lit
// How far the reveal light reaches (the ring's gradient radius, with a pixel
// to spare): an element farther from the pointer shows none of it.
const REACH_PX = 91;
// Marks an element within reach, the only ones whose style draws the light:
// a layer drawn on every key would make each repaint near the keys costly.
const IN_REACH = 'in-reach';

/** Distance from a point to a box of the given size at the origin. */
function distanceTo(x, y, width, height) {
  const dx = Math.max(0, -x, x - width);
  const dy = Math.max(0, -y, y - height);
  return Math.hypot(dx, dy);
}

/**
 * Keeps `--mx`/`--my` of every element matching `selector` inside
 * `container` at the pointer's position relative to that element, in page
 * pixels, updated at most once per animation frame; those the light can
 * reach carry the class `in-reach`.
 * @param {Element} container
 * @param {string} selector
 */
export function attachReveal(container, selector) {
  let lastMove = null;
  let frame = 0;

  const update = () => {
    frame = 0;
    if (!cfg.ripple || !lastMove) return;
    const { clientX, clientY } = lastMove;
    const zoom = cssZoom();
    const targets = [...container.querySelectorAll(selector)];
    // Measure every element before writing any, so the frame lays out once.
    const origins = targets.map((el) => el.getBoundingClientRect());
    targets.forEach((el, i) => {
      const x = (clientX - origins[i].left) / zoom;
      const y = (clientY - origins[i].top) / zoom;
      el.style.setProperty('--mx', `${x}px`);
      el.style.setProperty('--my', `${y}px`);
      const { width, height } = origins[i];
      el.classList.toggle(IN_REACH, distanceTo(x, y, width / zoom, height / zoom) <= REACH_PX);
    });
  };

  container.addEventListener('pointermove', (event) => {
    lastMove = event;
    if (!frame) frame = requestAnimationFrame(update);
  });
  container.addEventListener('pointerleave', () => {
    // A move still waiting for its frame must not light the keys again.
    cancelAnimationFrame(frame);
    frame = 0;
    lastMove = null;
    for (const el of container.querySelectorAll(selector)) {
      el.style.setProperty('--mx', AWAY);
      el.style.setProperty('--my', AWAY);
      el.classList.remove(IN_REACH);
    }
  });
}

/**
 * A ripple at the pointer for every primary-button press on an enabled
 * element matching `selector` inside `container`, and one sound for the
 * press once its click has run: the element's own, else the kind `kindOf`
 * gives (soft when none).
 * @param {Element | Document} container
 * @param {string} selector
 * @param {(el: Element) => string | undefined} [kindOf] the default sound kind; soft when none
 */
export function attachRipple(container, selector, kindOf) {
  container.addEventListener('pointerdown', (event) => {
    if (event.button !== 0) return;
    const el = event.target instanceof Element ? event.target.closest(selector) : null;
    if (!el || !container.contains(el) || el.matches(':disabled')) return;
    const rect = el.getBoundingClientRect();
    ripple(el, event.clientX - rect.left, event.clientY - rect.top);
    beginPress(el, kindOf?.(el) ?? 'soft');
  });
}
