// Entry of the plotter script: the graph view's function list, canvas and
// view buttons, its state under `tl.graph`, and the listeners on `App`.
// Publishes nothing.
import { compileAll, withoutPrefix } from './compile.js';
import { drawGraph } from './draw.js';
import { BUTTON_ZOOM, wireInteraction, zoomCentre } from './interaction.js';
import { buildList, markInvalid, markSwitch, renderPoi } from './list.js';
import { pointLines } from './points.js';
import { createRedraw } from './scheduler.js';
import { DEFAULT_SCALE, MAX_FUNCTIONS, restoreState } from './state.js';

// The theme's colours are in effect a moment after the notification.
const THEME_SETTLE_MS = 30;

const el = (id) => document.getElementById(id);
const canvas = /** @type {HTMLCanvasElement} */ (el('graph'));
const fnList = el('fnList');
const poi = el('poi');
const fnAdd = /** @type {HTMLButtonElement} */ (el('fnAdd'));

const plot = {
  state: restoreState(App.store.get('graph', null)),
  /** @type {import('./compile.js').Slot[]} */
  slots: [],
  hover: null,
  redraw: createRedraw(paint),
  save: () => App.store.set('graph', plot.state),
};

// The canvas size of the last draw, so that a resize notice for a size
// already drawn (as on entering the view) costs no second draw.
let drawnSize = '';

const sizeOf = (el) => {
  const rect = el.getBoundingClientRect();
  return `${rect.width}×${rect.height}`;
};

function paint() {
  const kept = drawGraph(canvas, {
    fns: plot.state.fns,
    slots: plot.slots,
    view: plot.state,
    hover: plot.hover,
  });
  if (!kept) return;
  drawnSize = sizeOf(canvas);
  renderPoi(poi, pointLines(kept, App.fmt));
}

function recompile() {
  plot.slots = compileAll(plot.state.fns, App.dec);
}

// The canvas's text alternative names the curves it shows; the points list
// describes what was found on them.
function describeCanvas() {
  const shown = plot.state.fns
    .map((entry, i) => ({ entry, f: plot.slots[i], n: i + 1 }))
    .filter(({ entry, f }) => entry.on && typeof f === 'function')
    .map(({ entry, n }) => `y${n} = ${withoutPrefix(entry.src).trim()}`);
  canvas.setAttribute('aria-label', [I18n.t('mode.graph'), ...shown].join(', '));
}

const actions = {
  toggle(i) {
    const entry = plot.state.fns[i];
    entry.on = !entry.on;
    markSwitch(fnList, i, entry.on);
    Feedback.play('soft');
    changed();
  },
  edit(i, text) {
    plot.state.fns[i].src = text;
    recompile();
    markInvalid(fnList, plot.slots);
    changed();
  },
  remove(i) {
    plot.state.fns.splice(i, 1);
    if (plot.state.fns.length === 0) plot.state.fns.push({ src: '', on: true });
    recompile();
    rebuild();
    changed();
    Feedback.play('clear');
    const rows = fnList.querySelectorAll('.del');
    rows[Math.min(i, rows.length - 1)]?.focus();
  },
};

function changed() {
  describeCanvas();
  plot.save();
  plot.redraw();
}

function rebuild() {
  buildList(fnList, plot.state.fns, plot.slots, actions);
  fnAdd.disabled = plot.state.fns.length >= MAX_FUNCTIONS;
  describeCanvas();
}

function addFunction() {
  if (plot.state.fns.length >= MAX_FUNCTIONS) return;
  plot.state.fns.push({ src: '', on: true });
  recompile();
  rebuild();
  plot.save();
  fnList.querySelector('.fn-row:last-child .fn-input')?.focus();
}

function resetView() {
  Object.assign(plot.state, { cx: 0, cy: 0, scale: DEFAULT_SCALE });
  plot.save();
  plot.redraw();
}

function wireButtons() {
  fnAdd.addEventListener('click', addFunction);
  const viewButtons = [
    ['gZoomIn', () => zoomCentre(canvas, plot, BUTTON_ZOOM)],
    ['gZoomOut', () => zoomCentre(canvas, plot, 1 / BUTTON_ZOOM)],
    ['gReset', resetView],
  ];
  for (const [id, act] of viewButtons) {
    const btn = el(id);
    btn.addEventListener('click', () => {
      act();
      Feedback.press(btn, 'soft');
    });
  }
}

// Moving the window to a screen of another pixel ratio changes the backing
// store the canvas needs, without any resize.
function watchPixelRatio() {
  const query = matchMedia(`(resolution: ${devicePixelRatio}dppx)`);
  query.addEventListener(
    'change',
    () => {
      plot.redraw();
      watchPixelRatio();
    },
    { once: true },
  );
}

function wireHooks() {
  App.on('mode', (mode) => {
    if (mode !== 'graph') return;
    rebuild();
    plot.redraw();
  });
  // The separators in force decide how the texts read (the comma rule).
  App.on('lang', () => {
    recompile();
    if (App.S.mode === 'graph') rebuild();
    plot.redraw();
  });
  App.on('format', () => {
    recompile();
    markInvalid(fnList, plot.slots);
    plot.redraw();
  });
  App.on('theme', () => setTimeout(plot.redraw, THEME_SETTLE_MS));
  // A hidden view reports a size of nothing; entering it again redraws anyway.
  new ResizeObserver(() => {
    if (canvas.getClientRects().length === 0) return;
    if (sizeOf(canvas) !== drawnSize) plot.redraw();
  }).observe(canvas);
  watchPixelRatio();
}

recompile();
wireButtons();
wireInteraction(canvas, plot, resetView);
wireHooks();
