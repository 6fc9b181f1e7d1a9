// Entry of the plotter script: the graph view's function list, canvases,
// view buttons, traced x and table of values, its state under `tl.graph`,
// and the listeners on `App`. Publishes nothing.
import { createAnalyser, sampleScene, shownCurves } from './analyse.js';
import { compileAll, valueOf, withoutPrefix } from './compile.js';
import {
  freshCanvas,
  paintCurves,
  paintGrid,
  paintOverlay,
  rendered,
  themeColors,
} from './draw.js';
import { hoverContent } from './hover.js';
import { BUTTON_ZOOM, wireInteraction, zoomCentre } from './interaction.js';
import { buildList, markInvalid, markSlope, markSwitch, renderPoi } from './list.js';
import { createPanLayer, layerKey } from './pan.js';
import { renderTable, renderTrace } from './panel.js';
import { pointLines } from './points.js';
import { createRedraw } from './scheduler.js';
import { DEFAULT_SCALE, MAX_FUNCTIONS, blankEntry, restoreState } from './state.js';
import { gridDefaults, tableText, valueTable } from './table.js';
import { worldX } from './view.js';

// The theme's colours are in effect a moment after the notification.
const THEME_SETTLE_MS = 30;
const TABLE_DIGITS = 10;
// Samples per CSS px of a zoom's quick paint from this pixel ratio up.
const SPARSE_RATIO = 2;
const SPARSE_PER_PX = 1;

const el = (id) => document.getElementById(id);
const canvas = /** @type {HTMLCanvasElement} */ (el('graph'));
const curvesCanvas = /** @type {HTMLCanvasElement} */ (el('graphCurves'));
const overlayCanvas = /** @type {HTMLCanvasElement} */ (el('graphOverlay'));
const fnList = el('fnList');
const poi = el('poi');
const fnAdd = /** @type {HTMLButtonElement} */ (el('fnAdd'));
const traceInput = /** @type {HTMLInputElement} */ (el('gTrace'));
const traceOut = el('gTraceOut');
const tableOn = el('gTableOn');
const tablePanel = el('gTable');
const tableStart = /** @type {HTMLInputElement} */ (el('gTableStart'));
const tableStep = /** @type {HTMLInputElement} */ (el('gTableStep'));
const tableGrid = /** @type {HTMLTableElement} */ (el('gTableGrid'));

const plot = {
  state: restoreState(App.store.get('graph', null)),
  /** @type {import('./compile.js').Slot[]} */
  slots: [],
  hover: null,
  moving: false,
  redraw: createRedraw(paint),
  save: () => App.store.set('graph', plot.state),
};

const analyser = createAnalyser();
const panLayer = createPanLayer(curvesCanvas);
// The points of the last analysis, marked while a drag is under way.
let lastPoints = [];
// The canvas size of the last paint, so that a resize notice for a size
// already painted (as on entering the view) costs no second paint.
let drawnSize = '';

const sizeOf = (el) => {
  const rect = el.getBoundingClientRect();
  return `${rect.width}×${rect.height}`;
};

const scene = () => ({ fns: plot.state.fns, slots: plot.slots, view: plot.state });
const cell = (v) => App.fmt(v, { digits: TABLE_DIGITS, grouping: false });

function paint(full) {
  if (!rendered(canvas)) return;
  const colors = themeColors();
  if (full) paintScene(colors);
  paintTop(colors);
}

function paintScene(colors) {
  const base = freshCanvas(canvas);
  paintGrid(base.ctx, plot.state, base.w, base.h, colors);
  drawnSize = sizeOf(canvas);
  if (plot.moving) {
    paintMoving(base.w, base.h, colors);
    return;
  }
  const analysis = analyser(scene(), base.w, base.h);
  paintCurves(freshCanvas(curvesCanvas).ctx, analysis, colors);
  panLayer.painted(layerOf(analysis.view, base.w, base.h));
  lastPoints = analysis.points;
  const word = (kind) => I18n.t(`graph.${kind}`);
  renderPoi(poi, pointLines(analysis.points, App.fmt, word));
  renderTablePanel(base.w);
}

// What the curve layer shows for a view.
const layerOf = (view, w, h) => ({
  view,
  key: layerKey(plot.state.fns, view.scale),
  w,
  h,
  ratio: devicePixelRatio * (App.cssZoom || 1),
});

// While the plane moves (a drag, a run of wheel steps) nothing is searched:
// the markers found before stay where they were found, and the points list
// waits for the move to end. A pan moves the curves already painted; a zoom
// samples them anew, at a high pixel ratio half as densely (still a sample
// per two device pixels), and strokes them without their glow.
function paintMoving(w, h, colors) {
  const view = { cx: plot.state.cx, cy: plot.state.cy, scale: plot.state.scale };
  const layer = layerOf(view, w, h);
  if (panLayer.pan(scene(), layer, lastPoints, colors)) return;
  panLayer.forget();
  const perPx = layer.ratio >= SPARSE_RATIO ? SPARSE_PER_PX : undefined;
  const curves = sampleScene({ ...scene(), view }, w, h, { perPx });
  const sketch = { view, w, h, curves, points: lastPoints };
  paintCurves(freshCanvas(curvesCanvas).ctx, sketch, colors, false);
}

// What the overlay painted last; the next paint clears only that.
let overlayPainted = [];

// The overlay: the traced x and the hover read-out.
function paintTop(colors) {
  const { ctx, w, h } = App.setupCanvas(overlayCanvas);
  for (const r of overlayPainted) ctx.clearRect(r.x, r.y, r.w, r.h);
  const frame = { view: plot.state, w, h };
  const tx = traceX();
  const trace = Number.isFinite(tx) ? { x: tx, rows: readAt(tx).rows } : null;
  let hover = null;
  if (plot.hover) {
    const x = worldX(plot.state, w, plot.hover.x);
    hover = { hx: plot.hover.x, hy: plot.hover.y, ...readAt(x) };
  }
  overlayPainted = paintOverlay(ctx, frame, trace, hover, colors);
}

const readAt = (x) => hoverContent(plot.state.fns, plot.slots, x, App.fmt);
const traceX = () => valueOf(plot.state.trace, App.dec);

function recompile() {
  plot.slots = compileAll(plot.state.fns, App.dec);
  panLayer.forget();
}

// The canvas's text alternative names the curves it shows, the slopes drawn
// and the values at the traced x; the points list (its description) tells
// what was found on them.
function describeCanvas() {
  const parts = [I18n.t('mode.graph')];
  for (const { curve } of shownCurves(scene())) {
    const entry = plot.state.fns[curve];
    parts.push(`y${curve + 1} = ${withoutPrefix(entry.src).trim()}`);
    if (entry.d) parts.push(I18n.t('graph.slope').replace('{n}', `y${curve + 1}`));
  }
  const tx = traceX();
  if (Number.isFinite(tx)) {
    const { head, rows } = readAt(tx);
    parts.push(`${I18n.t('graph.trace')}: ${[head, ...rows.map((r) => r.text)].join('; ')}`);
  }
  canvas.setAttribute('aria-label', parts.join(', '));
}

function showTrace() {
  const tx = traceX();
  const bad = plot.state.trace.trim() !== '' && !Number.isFinite(tx);
  traceInput.classList.toggle('bad', bad);
  if (bad) traceInput.setAttribute('aria-invalid', 'true');
  else traceInput.removeAttribute('aria-invalid');
  renderTrace(traceOut, Number.isFinite(tx) ? readAt(tx).rows : []);
}

function tableValues(w) {
  const defaults = gridDefaults(plot.state, w);
  const start = valueOf(plot.state.table.start, App.dec);
  const step = valueOf(plot.state.table.step, App.dec);
  tableStart.placeholder = cell(defaults.start);
  tableStep.placeholder = cell(defaults.step);
  return valueTable(
    shownCurves(scene()),
    Number.isFinite(start) ? start : defaults.start,
    Number.isFinite(step) && step !== 0 ? step : defaults.step,
  );
}

function renderTablePanel(w) {
  const on = plot.state.table.on;
  tableOn.setAttribute('aria-pressed', String(on));
  tablePanel.hidden = !on;
  if (on) renderTable(tableGrid, tableValues(w), cell);
}

const canvasWidth = () => canvas.getBoundingClientRect().width / (App.cssZoom || 1);

// Flips an entry's switch (`on` or the slope's `d`) and shows it with `mark`.
function flip(i, field, mark) {
  const entry = plot.state.fns[i];
  entry[field] = !entry[field];
  mark(fnList, i, entry[field]);
  Feedback.play('soft');
  changed();
}

const actions = {
  toggle: (i) => flip(i, 'on', markSwitch),
  toggleSlope: (i) => flip(i, 'd', markSlope),
  edit(i, text) {
    plot.state.fns[i].src = text;
    recompile();
    markInvalid(fnList, plot.slots);
    changed();
  },
  remove(i) {
    plot.state.fns.splice(i, 1);
    if (plot.state.fns.length === 0) plot.state.fns.push(blankEntry());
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
  showTrace();
  plot.save();
  plot.redraw();
}

function rebuild() {
  buildList(fnList, plot.state.fns, plot.slots, actions);
  fnAdd.disabled = plot.state.fns.length >= MAX_FUNCTIONS;
  traceInput.value = plot.state.trace;
  tableStart.value = plot.state.table.start;
  tableStep.value = plot.state.table.step;
  describeCanvas();
  showTrace();
}

function addFunction() {
  if (plot.state.fns.length >= MAX_FUNCTIONS) return;
  plot.state.fns.push(blankEntry());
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

function wirePanel() {
  traceInput.addEventListener('input', () => {
    plot.state.trace = traceInput.value;
    changed();
  });
  tableOn.addEventListener('click', () => {
    plot.state.table.on = !plot.state.table.on;
    Feedback.press(tableOn, 'soft');
    renderTablePanel(canvasWidth());
    plot.save();
  });
  for (const [field, key] of [
    [tableStart, 'start'],
    [tableStep, 'step'],
  ]) {
    field.addEventListener('input', () => {
      plot.state.table[key] = field.value;
      renderTablePanel(canvasWidth());
      plot.save();
    });
  }
  el('gTableCopy').addEventListener('click', copyTable);
}

function copyTable() {
  const text = tableText(tableValues(canvasWidth()), cell);
  const sound = Feedback.soundLater('soft');
  navigator.clipboard.writeText(text).then(
    () => {
      App.toast(I18n.t('copied'));
      sound();
    },
    (err) => console.warn('copy failed', err),
  );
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
    showTrace();
    plot.redraw();
  });
  App.on('theme', () => setTimeout(plot.redraw, THEME_SETTLE_MS));
  // A hidden view reports a size of nothing; entering it again redraws anyway.
  new ResizeObserver(() => {
    if (!rendered(canvas)) return;
    if (sizeOf(canvas) !== drawnSize) plot.redraw();
  }).observe(canvas);
  watchPixelRatio();
}

recompile();
wireButtons();
wirePanel();
wireInteraction(canvas, plot, resetView);
wireHooks();
