// Pan by dragging, zoom with the wheel around the pointer, the hover
// read-out's position, and the same view changes from the keyboard while the
// canvas has focus. A hover asks for the overlay alone.
import { panned, zoomedAt } from './view.js';

const WHEEL_BASE = 1.0015;
// A run of wheel steps paints the curves quickly; the search and the glow
// come back this long after the last step.
const WHEEL_SETTLE_MS = 150;
const KEY_PAN_PX = 40;
export const BUTTON_ZOOM = 1.5;

/**
 * @typedef {object} Plot
 * @property {import('./state.js').GraphState} state
 * @property {{ x: number, y: number } | null} hover
 * @property {boolean} moving a drag or a run of wheel steps is under way
 * @property {(overlayOnly?: boolean) => void} redraw
 * @property {() => void} save
 */

// Pointer positions and the canvas size in page pixels.
function canvasBox(canvas) {
  const z = App.cssZoom || 1;
  const rect = canvas.getBoundingClientRect();
  return { left: rect.left, top: rect.top, w: rect.width / z, h: rect.height / z, z };
}

function pointerAt(canvas, event) {
  const box = canvasBox(canvas);
  return { x: (event.clientX - box.left) / box.z, y: (event.clientY - box.top) / box.z };
}

/** Puts a new view into the state. */
function setView(plot, view) {
  Object.assign(plot.state, { cx: view.cx, cy: view.cy, scale: view.scale });
}

/**
 * Zooms by factor around the canvas centre, saves and redraws.
 * @param {HTMLCanvasElement} canvas
 * @param {Plot} plot
 */
export function zoomCentre(canvas, plot, factor) {
  const { w, h } = canvasBox(canvas);
  setView(plot, zoomedAt(plot.state, w, h, w / 2, h / 2, factor));
  plot.save();
  plot.redraw();
}

function wireDrag(canvas, plot) {
  let drag = null;
  canvas.addEventListener('pointerdown', (event) => {
    const at = pointerAt(canvas, event);
    drag = { x: at.x, y: at.y, cx: plot.state.cx, cy: plot.state.cy };
    plot.moving = true;
    canvas.setPointerCapture(event.pointerId);
    canvas.classList.add('drag');
  });
  canvas.addEventListener('pointermove', (event) => {
    const at = pointerAt(canvas, event);
    if (drag) {
      setView(plot, panned(drag, plot.state.scale, at.x - drag.x, at.y - drag.y));
      plot.hover = null;
      plot.redraw();
    } else {
      plot.hover = at;
      plot.redraw(true);
    }
  });
  const end = () => {
    if (!drag) return;
    drag = null;
    plot.moving = false;
    canvas.classList.remove('drag');
    plot.save();
    plot.redraw();
  };
  canvas.addEventListener('pointerup', end);
  canvas.addEventListener('pointercancel', end);
  canvas.addEventListener('pointerleave', () => {
    plot.hover = null;
    plot.redraw(true);
  });
}

function wireWheel(canvas, plot) {
  let settle = 0;
  canvas.addEventListener(
    'wheel',
    (event) => {
      event.preventDefault();
      const { w, h } = canvasBox(canvas);
      const at = pointerAt(canvas, event);
      setView(plot, zoomedAt(plot.state, w, h, at.x, at.y, WHEEL_BASE ** -event.deltaY));
      plot.save();
      plot.moving = true;
      plot.redraw();
      clearTimeout(settle);
      settle = setTimeout(() => {
        plot.moving = false;
        plot.redraw();
      }, WHEEL_SETTLE_MS);
    },
    { passive: false },
  );
}

// Arrow keys move the view by 40 px, + and - zoom as the buttons do.
function wireKeys(canvas, plot, reset) {
  const moves = {
    ArrowLeft: [-KEY_PAN_PX, 0],
    ArrowRight: [KEY_PAN_PX, 0],
    ArrowUp: [0, -KEY_PAN_PX],
    ArrowDown: [0, KEY_PAN_PX],
  };
  canvas.addEventListener('keydown', (event) => {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    const move = moves[event.key];
    if (move) {
      setView(plot, panned(plot.state, plot.state.scale, -move[0], -move[1]));
      plot.save();
      plot.redraw();
    } else if (event.key === '+' || event.key === '=') zoomCentre(canvas, plot, BUTTON_ZOOM);
    else if (event.key === '-') zoomCentre(canvas, plot, 1 / BUTTON_ZOOM);
    else if (event.key === 'Home' || event.key === '0') reset();
    else return;
    event.preventDefault();
  });
}

/**
 * @param {HTMLCanvasElement} canvas
 * @param {Plot} plot
 * @param {() => void} reset the reset button's action
 */
export function wireInteraction(canvas, plot, reset) {
  wireDrag(canvas, plot);
  wireWheel(canvas, plot);
  wireKeys(canvas, plot, reset);
}
