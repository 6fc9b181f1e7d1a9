// Prints how long the plotter takes to draw, in Debian's Chromium without a
// GPU: a full draw for a new view (analysis, grid, curves with glow,
// markers, points list; a zoom key) and a hover move (the read-out alone) of (a) the
// default state on a 600 × 500 canvas, (b) seven curves on 1600 × 1000 at
// device pixel ratio 2 and (c) the same seven on 700 × 700; for (b) and (c)
// also a frame while dragging (a 5-pixel move each, across and diagonally)
// and the time from a wheel event to its new frame. Beside them the floor (the same seven
// polylines stroked plainly on a bare canvas of that size) and the pure
// functions timed apart. Figures, not a test. Runs the built page
// (npm run build).
//
//   node bench/plot.mjs --webkit
//
// times (c) in the real window instead: the host's test build (in the folder
// TALLYRA_HOST_BUILD names, build/host otherwise, with the page embedded)
// under WebDriver on a private display, at pixel ratio 1. Its events are
// dispatched in the page and its figures are wall-clock only (no CPU clock
// is read there).
import { build } from 'esbuild';
import { fileURLToPath } from 'node:url';
import { launchBrowser, median, openPage, threadTime } from './page-harness.mjs';

const root = fileURLToPath(new URL('..', import.meta.url));

const SEVEN = ['sin(x)', 'x^2/4-1', 'tan(10x)', '1/x', 'sqrt(x)', 'sin(1/x)', 'exp(-x^2)*cos(8x)'];
const DRAWS = Number(process.env.DRAWS ?? 60);
const WARM_UP = 10;
const PURE_RUNS = 40;

const SCENARIOS = [
  { name: '(a) default, 600 × 500', w: 600, h: 500, dpr: 1, fns: null },
  {
    name: '(b) seven curves, 1600 × 1000 @2x',
    w: 1600,
    h: 1000,
    dpr: 2,
    fns: SEVEN.map((src) => ({ src, on: true })),
    interaction: true,
  },
  {
    name: '(c) seven curves, 700 × 700',
    w: 700,
    h: 700,
    dpr: 1,
    fns: SEVEN.map((src) => ({ src, on: true })),
    interaction: true,
  },
  // Where the time of (b) goes: tan(10x) alone covers the canvas with a
  // hundred branches of full height, each stroked and glowing.
  {
    name: '(b) without tan(10x)',
    w: 1600,
    h: 1000,
    dpr: 2,
    fns: SEVEN.map((src) => ({ src, on: src !== 'tan(10x)' })),
  },
];

/**
 * Runs before the page's scripts: opens the plotter with the given state
 * (animations and the pointer light off, so that only the plot changes from
 * frame to frame) and fixes the canvas size.
 */
function instrument({ graph, w, h }) {
  if (!sessionStorage.getItem('seeded')) {
    sessionStorage.setItem('seeded', '1');
    localStorage.setItem(
      'tl.settings',
      JSON.stringify({ mode: 'graph', glow: false, anim: false }),
    );
    if (graph) localStorage.setItem('tl.graph', JSON.stringify(graph));
  }
  document.addEventListener('DOMContentLoaded', () => {
    const style = document.createElement('style');
    style.textContent = `.graph-card { flex: none !important; width: ${w}px; height: ${h}px; }`;
    document.head.append(style);
  });
}

/**
 * Wraps animation frames so that every frame that draws the plot is timed,
 * the work of its canvases flushed with a one-pixel read each (the browser
 * otherwise rasterises later, outside the frame): window.__draws.
 */
function timeFrames() {
  const draws = (window.__draws = []);
  let drew = false;
  // Every paint of a canvas starts by setting it up, transform and all.
  const setUp = CanvasRenderingContext2D.prototype.setTransform;
  CanvasRenderingContext2D.prototype.setTransform = function (...args) {
    drew = true;
    return setUp.apply(this, args);
  };
  const frame = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) =>
    frame((stamp) => {
      const start = performance.now();
      drew = false;
      callback(stamp);
      if (!drew) return;
      for (const canvas of document.querySelectorAll('.graph-card canvas')) {
        canvas.getContext('2d').getImageData(0, 0, 1, 1);
      }
      draws.push({ start, end: performance.now() });
    });
}

const nextFrame = (page) => page.evaluate(() => new Promise((r) => requestAnimationFrame(r)));

async function canvasRect(page) {
  return page.evaluate(() => {
    const r = document.getElementById('graph').getBoundingClientRect();
    return { left: r.left, top: r.top, width: r.width, height: r.height };
  });
}

/** In the page: draw times (ms) of n frames, each after a hover move across the canvas. */
async function hoverFrames(n) {
  const canvas = document.getElementById('graph');
  const r = canvas.getBoundingClientRect();
  window.__draws.length = 0;
  for (let i = 0; i < n; i++) {
    const clientX = r.left + r.width * (0.15 + (0.6 * (i % 12)) / 12);
    const clientY = r.top + r.height * 0.4;
    canvas.dispatchEvent(new PointerEvent('pointermove', { clientX, clientY, bubbles: true }));
    await new Promise((done) => requestAnimationFrame(done));
  }
  return window.__draws.map((d) => d.end - d.start);
}

/**
 * In the page: draw times (ms) of n full draws, each for a new view: the +
 * and - keys on the canvas in turn (the analysis is made anew).
 */
async function keyFrames(n) {
  const canvas = document.getElementById('graph');
  window.__draws.length = 0;
  for (let i = 0; i < n; i++) {
    canvas.dispatchEvent(new KeyboardEvent('keydown', { key: i % 2 ? '-' : '+' }));
    await new Promise((done) => requestAnimationFrame(done));
  }
  return window.__draws.map((d) => d.end - d.start);
}

/**
 * In the page: draw times (ms) while a drag dispatched in the page moves by
 * 5 pixels per frame, across or (rise 1) diagonally.
 */
async function dragFrames({ n, rise }) {
  const canvas = document.getElementById('graph');
  const r = canvas.getBoundingClientRect();
  let x = r.left + r.width * 0.3;
  let y = r.top + r.height / 2;
  // The mouse's pointer, which is always active, so it can be captured.
  const fire = (type, buttons) =>
    canvas.dispatchEvent(
      new PointerEvent(type, {
        clientX: x,
        clientY: y,
        pointerId: 1,
        pointerType: 'mouse',
        isPrimary: true,
        buttons,
        bubbles: true,
      }),
    );
  fire('pointerdown', 1);
  await new Promise((done) => requestAnimationFrame(done));
  window.__draws.length = 0;
  for (let i = 0; i < n; i++) {
    const step = i % 40 < 20 ? 5 : -5;
    x += step;
    y += rise * step;
    fire('pointermove', 1);
    await new Promise((done) => requestAnimationFrame(done));
  }
  fire('pointerup', 0);
  return window.__draws.map((d) => d.end - d.start);
}

/** In the page: time (ms) from each of n wheel events dispatched there to the end of its frame. */
async function wheelFrames(n) {
  const canvas = document.getElementById('graph');
  const r = canvas.getBoundingClientRect();
  const next = () => new Promise((done) => requestAnimationFrame(done));
  const latencies = [];
  for (let i = 0; i < n; i++) {
    window.__draws.length = 0;
    const sent = performance.now();
    canvas.dispatchEvent(
      new WheelEvent('wheel', {
        deltaY: i % 2 ? 100 : -100,
        clientX: r.left + r.width * 0.6,
        clientY: r.top + r.height * 0.4,
        bubbles: true,
        cancelable: true,
      }),
    );
    await next();
    await next();
    const frame = window.__draws.find((d) => d.start >= sent);
    if (frame) latencies.push(frame.end - sent);
  }
  return latencies;
}

const hoverDraws = (page, count) => page.evaluate(hoverFrames, count);
const fullDraws = (page, count) => page.evaluate(keyFrames, count);

/**
 * Draw times (ms) while dragging by 5 pixels per frame with the real mouse,
 * across or (rise 1) diagonally, which brings rows into view as well.
 */
async function panDraws(page, count, rise = 0) {
  const r = await canvasRect(page);
  let y = r.top + r.height / 2;
  let x = r.left + r.width * 0.3;
  await page.mouse.move(x, y);
  await page.mouse.down();
  await page.evaluate(() => (window.__draws.length = 0));
  for (let i = 0; i < count; i++) {
    const step = i % 40 < 20 ? 5 : -5;
    x += step;
    y += rise * step;
    await page.mouse.move(x, y);
    await nextFrame(page);
  }
  await page.mouse.up();
  return page.evaluate(() => window.__draws.map((d) => d.end - d.start));
}

/** Time (ms) from each wheel event to the end of the frame that shows it. */
async function wheelLatencies(page, count) {
  const r = await canvasRect(page);
  await page.mouse.move(r.left + r.width * 0.6, r.top + r.height * 0.4);
  await page.evaluate(() => {
    window.__wheels = [];
    window.__draws.length = 0;
    addEventListener('wheel', (e) => window.__wheels.push(e.timeStamp), { capture: true });
  });
  for (let i = 0; i < count; i++) {
    await page.mouse.wheel(0, i % 2 ? 100 : -100);
    await nextFrame(page);
    await nextFrame(page);
  }
  return page.evaluate(() =>
    window.__wheels
      .map((t) => window.__draws.find((d) => d.start >= t)?.end - t)
      .filter((v) => Number.isFinite(v)),
  );
}

/** Main-thread CPU time (ms) per draw while `run` makes `draws` draws. */
async function cpuPerDraw(cdp, run) {
  const before = await threadTime(cdp);
  const draws = await run();
  return { wall: median(draws), cpu: ((await threadTime(cdp)) - before) / draws.length };
}

async function pureBundle() {
  const out = await build({
    stdin: {
      contents: [
        "export { sampleCurve } from './graph/sample.js';",
        "export { analyse, shownCurves } from './graph/analyse.js';",
        "export { findRoots } from './graph/roots.js';",
        "export { scanExtrema } from './graph/extrema.js';",
        "export { intersections } from './graph/intersect.js';",
        "export { cleanPoints, pointLines, zeroTolerance } from './graph/points.js';",
        "export { gridValues, niceStep, tickLabel } from './graph/ticks.js';",
        "export { visibleWindow } from './graph/view.js';",
        "export { simplifyPath } from './graph/simplify.js';",
        "export { compileAll } from './graph/compile.js';",
      ].join('\n'),
      resolveDir: root,
      sourcefile: 'plot-pure.js',
    },
    bundle: true,
    format: 'iife',
    globalName: 'PlotPure',
    write: false,
    logLevel: 'warning',
  });
  return out.outputFiles[0].text;
}

/**
 * Prepares the pure functions on the seven curves at 1600 × 1000 in the
 * page: window.__passes holds one pass over all seven curves per function.
 * Returns the sampled polylines for the floor.
 */
function preparePure({ fns, w, h }) {
  const P = globalThis.PlotPure;
  const view = { cx: 0, cy: 0, scale: 50 };
  const slots = P.compileAll(fns, App.dec);
  const scene = { fns, slots, view };
  const win = P.visibleWindow(view, w, h);
  const tol = P.zeroTolerance(win);
  const curves = P.shownCurves(scene).map((c) => ({
    ...c,
    samples: P.sampleCurve(c.f, view, w, h),
  }));
  const collected = P.analyse(scene, w, h).points;
  const labels = () => {
    const step = P.niceStep(view.scale);
    for (const s of [step.minor, step.major]) {
      P.gridValues(win.x0, win.x1, s);
      P.gridValues(win.y0, win.y1, s);
    }
    for (const v of P.gridValues(win.x0, win.x1, step.major)) P.tickLabel(v, step.major, App.fmt);
    for (const v of P.gridValues(win.y0, win.y1, step.major)) P.tickLabel(v, step.major, App.fmt);
  };
  const pairs = () => {
    for (let i = 0; i < curves.length; i++) {
      for (let j = i + 1; j < curves.length; j++) {
        P.intersections(curves[i], curves[j], win, tol, 80);
      }
    }
  };
  let line;
  window.__passes = {
    sampling: () => slots.forEach((f) => P.sampleCurve(f, view, w, h)),
    'roots from the samples': () =>
      curves.forEach((c) => P.findRoots(c.f, c.samples, win, tol, 40)),
    'simplifying the strokes': () =>
      curves.forEach((c) => {
        line = P.simplifyPath(c.samples, 0.25, line);
        P.simplifyPath(line, 1);
      }),
    extrema: () => slots.forEach((f) => P.scanExtrema(f, win, tol, 60)),
    'intersections of the 21 pairs': pairs,
    'whole analysis': () => P.analyse(scene, w, h),
    'ticks and labels': labels,
    [`clean-up and list (${collected.length} points)`]: () =>
      P.pointLines(P.cleanPoints(collected, win), App.fmt),
  };
  return curves.map(({ samples }) => ({
    px: Array.from(samples.px),
    py: Array.from(samples.py),
    op: Array.from(samples.op),
  }));
}

/** Runs one prepared pass `runs` times; returns the wall-clock median in ms. */
function runPass({ name, runs }) {
  const pass = window.__passes[name];
  const t = [];
  for (let i = 0; i < runs; i++) {
    const start = performance.now();
    pass();
    t.push(performance.now() - start);
  }
  return t.sort((a, b) => a - b)[Math.floor(t.length / 2)];
}

/** Wall-clock median and main-thread CPU per pass of each pure function. */
async function timePure(page, cdp) {
  const figures = [];
  for (const name of await page.evaluate(() => Object.keys(window.__passes))) {
    await page.evaluate(runPass, { name, runs: 5 });
    const before = await threadTime(cdp);
    const wall = await page.evaluate(runPass, { name, runs: PURE_RUNS });
    figures.push({ name, wall, cpu: ((await threadTime(cdp)) - before) / PURE_RUNS });
  }
  return figures;
}

const FLOOR_PAGE = '<!doctype html><body style="margin:0"><canvas id="c"></canvas>';

/** The floor: the same polylines stroked plainly, canvas flushed; times in ms. */
function floorDraws({ polylines, w, h, count }) {
  const canvas = document.getElementById('c');
  const r = devicePixelRatio;
  canvas.style.width = `${w}px`;
  canvas.style.height = `${h}px`;
  canvas.width = w * r;
  canvas.height = h * r;
  const ctx = canvas.getContext('2d');
  const colours = ['#00B7FF', '#FF3D9A', '#31D0A1', '#FFAD5B', '#A67CFF', '#36D9FF', '#FF667D'];
  const t = [];
  for (let n = 0; n < count; n++) {
    const start = performance.now();
    ctx.setTransform(r, 0, 0, r, 0, 0);
    ctx.clearRect(0, 0, w, h);
    ctx.lineWidth = 2.4;
    polylines.forEach(({ px, py, op }, i) => {
      ctx.beginPath();
      for (let k = 0; k < op.length; k++) {
        if (op[k] === 2) ctx.lineTo(px[k], py[k]);
        else if (op[k] === 1) ctx.moveTo(px[k], py[k]);
      }
      ctx.strokeStyle = colours[i % 7];
      ctx.stroke();
    });
    ctx.getImageData(0, 0, 1, 1);
    t.push(performance.now() - start);
  }
  return t;
}

const ms = (v) => `${v.toFixed(2)} ms`.padStart(10);

async function openScenario(browser, scenario) {
  const graph = scenario.fns && { fns: scenario.fns, cx: 0, cy: 0, scale: 50 };
  const setUp = { graph, w: scenario.w, h: scenario.h };
  const opened = await openPage(
    browser,
    '/',
    {},
    {
      viewport: { width: scenario.w + 400, height: scenario.h + 120 },
      deviceScaleFactor: scenario.dpr,
      init: [`(${instrument})(${JSON.stringify(setUp)}); (${timeFrames})();`],
    },
  );
  await opened.page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  const size = await canvasRect(opened.page);
  return { ...opened, size };
}

async function measureScenario(browser, scenario) {
  const { page, cdp, size } = await openScenario(browser, scenario);
  await fullDraws(page, WARM_UP);
  const result = { size, draw: await cpuPerDraw(cdp, () => fullDraws(page, DRAWS)) };
  await hoverDraws(page, WARM_UP);
  result.hover = await cpuPerDraw(cdp, () => hoverDraws(page, DRAWS));
  if (scenario.interaction) {
    result.pan = await cpuPerDraw(cdp, () => panDraws(page, DRAWS));
    result.diagonal = await cpuPerDraw(cdp, () => panDraws(page, DRAWS, 1));
    result.wheel = median(await wheelLatencies(page, 30));
  }
  await page.close();
  return result;
}

const row = (name, canvas, wall, cpu = '') =>
  console.log(
    `  ${name.padEnd(38)} ${canvas.padEnd(11)} ${wall.padStart(10)}   ${cpu.padStart(10)}`,
  );

async function main() {
  const browser = await launchBrowser();
  console.log(`plotter draw, Chromium ${browser.version()} without GPU (software canvas)`);
  console.log(
    `medians over ${DRAWS} draws; each draw's canvas work is flushed inside its frame ` +
      '(one-pixel read), so raster time counts.\nmain-thread CPU per draw is the figure ' +
      'to read on a busy machine; the wall clock also counts waiting for a processor.\n',
  );
  row('scenario', 'canvas', 'wall', 'CPU/draw');
  for (const scenario of SCENARIOS) {
    const r = await measureScenario(browser, scenario);
    const canvas = `${Math.round(r.size.width)}×${Math.round(r.size.height)}`;
    const tag = scenario.name.slice(0, 3);
    row(scenario.name, canvas, ms(r.draw.wall), ms(r.draw.cpu));
    row(`${tag} hover move`, '', ms(r.hover.wall), ms(r.hover.cpu));
    if (r.pan) row(`${tag} while dragging, 5 px per frame`, '', ms(r.pan.wall), ms(r.pan.cpu));
    if (r.diagonal) {
      row(`${tag} dragging diagonally`, '', ms(r.diagonal.wall), ms(r.diagonal.cpu));
    }
    if (r.wheel) row(`${tag} wheel event to its frame drawn`, '', ms(r.wheel));
  }

  const seven = SCENARIOS[1];
  const { page, cdp } = await openScenario(browser, seven);
  await page.addScriptTag({ content: await pureBundle() });
  const polylines = await page.evaluate(preparePure, { fns: seven.fns, w: seven.w, h: seven.h });
  const figures = await timePure(page, cdp);
  const floor = await openPage(
    browser,
    '/floor',
    { '/floor': FLOOR_PAGE },
    { viewport: { width: seven.w, height: seven.h }, deviceScaleFactor: seven.dpr },
  );
  const args = { polylines, w: seven.w, h: seven.h, count: 5 };
  await floor.page.evaluate(floorDraws, args);
  const floorFigures = await cpuPerDraw(floor.cdp, () =>
    floor.page.evaluate(floorDraws, { ...args, count: DRAWS }),
  );
  console.log('\n  reference: the seven sampled polylines stroked plainly (no glow, grid,');
  console.log('  points or hover) on a bare 1600 × 1000 canvas at pixel ratio 2');
  row('floor: clear, 7 strokes, flush', '', ms(floorFigures.wall), ms(floorFigures.cpu));
  console.log(`\n  pure functions, one pass over the seven curves at 1600 × 1000`);
  for (const f of figures) row(f.name, '', ms(f.wall), ms(f.cpu));
  await browser.close();
}

/** The real window: (c) timed in the host's test build. */
async function webkitMain() {
  const { launch } = await import('../test/webkit/harness.js');
  const scenario = SCENARIOS[2];
  const { w, h } = scenario;
  const app = await launch();
  try {
    const { driver } = app;
    const inPage = (fn, arg) =>
      driver.executeAsyncScript(
        `const done = arguments[arguments.length - 1];
         Promise.resolve((${fn})(arguments[0])).then(done, (e) => done({ error: String(e) }));`,
        arg,
      );
    const ready = async (what) => {
      const deadline = Date.now() + 60_000;
      while (!(await driver.executeScript(what).catch(() => false))) {
        if (Date.now() > deadline) throw new Error(`never true: ${what}`);
        await new Promise((done) => setTimeout(done, 100));
      }
    };
    await driver.executeScript(
      `localStorage.setItem('tl.settings', arguments[0]);
       localStorage.setItem('tl.graph', arguments[1]);
       location.reload();`,
      JSON.stringify({ mode: 'graph', glow: false, anim: false }),
      JSON.stringify({ fns: scenario.fns, cx: 0, cy: 0, scale: 50 }),
    );
    await ready(
      "return document.readyState === 'complete' && " +
        "!document.documentElement.classList.contains('preload') && App.S.mode === 'graph'",
    );
    await driver.executeScript(
      `const style = document.createElement('style');
       style.textContent = arguments[0];
       document.head.append(style);
       (${timeFrames})();`,
      `.graph-card { flex: none !important; width: ${w}px; height: ${h}px; }`,
    );
    await inPage(keyFrames, WARM_UP);
    const size = await driver.executeScript(
      "const r = document.getElementById('graph').getBoundingClientRect(); return [r.width, r.height, devicePixelRatio];",
    );
    const version = await driver.executeScript('return navigator.userAgent');
    console.log(`plotter draw, the real window (${version})`);
    console.log(
      `medians over ${DRAWS} draws, wall clock; events dispatched in the page; canvas ` +
        `${Math.round(size[0])}×${Math.round(size[1])} at pixel ratio ${size[2]}\n`,
    );
    const figure = async (name, fn, arg) => {
      const values = await inPage(fn, arg);
      if (values?.error) throw new Error(`${name}: ${values.error}`);
      row(name, '', ms(median(values)));
    };
    row('scenario', 'canvas', 'wall');
    await figure(scenario.name, keyFrames, DRAWS);
    await inPage(hoverFrames, WARM_UP);
    await figure('(c) hover move', hoverFrames, DRAWS);
    await figure('(c) while dragging, 5 px per frame', dragFrames, { n: DRAWS, rise: 0 });
    await figure('(c) dragging diagonally', dragFrames, { n: DRAWS, rise: 1 });
    await figure('(c) wheel event to its frame drawn', wheelFrames, 30);

    await driver.executeScript(`${await pureBundle()}; window.PlotPure = PlotPure;`);
    const polylines = await driver.executeScript(`return (${preparePure})(arguments[0]);`, {
      fns: scenario.fns,
      w,
      h,
    });
    await driver.executeScript(
      "const c = document.createElement('canvas'); c.id = 'c'; " +
        "c.style.cssText = 'position: fixed; left: 0; top: 0'; document.body.append(c);",
    );
    const floor = await driver.executeScript(`return (${floorDraws})(arguments[0]);`, {
      polylines,
      w,
      h,
      count: DRAWS,
    });
    console.log(
      `\n  reference: the seven sampled polylines stroked plainly on a bare ${w} × ${h} canvas`,
    );
    row('floor: clear, 7 strokes, flush', '', ms(median(floor)));
    console.log(`\n  pure functions, one pass over the seven curves at ${w} × ${h}`);
    for (const name of await driver.executeScript('return Object.keys(window.__passes)')) {
      const pass = (runs) =>
        driver.executeScript(`return (${runPass})(arguments[0]);`, { name, runs });
      await pass(3);
      row(name, '', ms(await pass(PURE_RUNS / 2)));
    }
  } finally {
    await app.quit();
  }
}

(process.argv.includes('--webkit') ? webkitMain : main)().catch((err) => {
  console.error(err);
  process.exit(1);
});
