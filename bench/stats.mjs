// Prints how long a statistics box holding a million numbers takes: reading
// the text, the statistics and the histogram's bins in Node, module by
// module; and in Chromium the update one keystroke runs (store, read,
// compute, tiles, histogram), apart from the browser's own layout of the
// text box. CPU time is printed beside wall-clock time, as it tells more on
// a busy machine. Figures, not a test. The Chromium part runs the built page
// (npm run build).
import { performance } from 'node:perf_hooks';
import * as Engine from '../engine/index.js';
import { App } from '../shell/app.js';
import { describe } from '../tools/stats/describe.js';
import { histogram } from '../tools/stats/histogram.js';
import { parseList } from '../tools/stats/parse.js';
import { launchBrowser, median, openPage, threadTime } from './page-harness.mjs';

const COUNT = 1_000_000;
const RUNS = 7;
const PAGE_RUNS = 3;

globalThis.Engine = Engine;
globalThis.App = App;

/** A million amounts with two decimals and the decimal comma, as pasted. */
function bigText() {
  let seed = 42;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647) * 10000;
  return Array.from({ length: COUNT }, () => random().toFixed(2).replace('.', ',')).join(' ');
}

const cpuMs = () => {
  const { user, system } = process.cpuUsage();
  return (user + system) / 1000;
};

function time(work) {
  const wall = [];
  const cpu = [];
  let result;
  for (let i = 0; i < RUNS; i++) {
    const [start, startCpu] = [performance.now(), cpuMs()];
    result = work();
    wall.push(performance.now() - start);
    cpu.push(cpuMs() - startCpu);
  }
  return { wall: median(wall), cpu: median(cpu), result };
}

function inNode(text) {
  const parse = time(() => parseList(text));
  const data = parse.result;
  const sort = time(() => Float64Array.from(data).sort());
  const sorted = sort.result;
  return [
    ['read the text (parseList)', parse],
    ['sorted copy', sort],
    ['fourteen statistics', time(() => describe(data, sorted))],
    ['histogram bins', time(() => histogram(sorted))],
  ];
}

const frame = () => new Promise((r) => requestAnimationFrame(r));

/** One step in the page: its wall-clock and main-thread CPU time. */
async function step(page, cdp, work, arg) {
  const cpu = await threadTime(cdp);
  const wall = await page.evaluate(work, arg);
  return { wall, cpu: (await threadTime(cdp)) - cpu };
}

async function inChromium(text) {
  const browser = await launchBrowser();
  const { page, cdp } = await openPage(browser, '/');
  await page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  await page.evaluate(() => App.setMode('stats'));
  await page.evaluate(`window.frame = ${frame}`);
  const runs = { layout: [], update: [], painted: [] };
  for (let i = 0; i < PAGE_RUNS; i++) {
    // A keystroke's worth of change each run.
    const value = i % 2 ? `${text} 1` : text;
    const filled = await step(
      page,
      cdp,
      (v) => {
        const start = performance.now();
        const box = document.getElementById('stIn');
        box.value = v;
        void box.scrollHeight;
        return performance.now() - start;
      },
      value,
    );
    // The view answers the input event in the next frame; this frame
    // callback runs right after its own.
    const updated = await step(page, cdp, async () => {
      const start = performance.now();
      document.getElementById('stIn').dispatchEvent(new Event('input', { bubbles: true }));
      await window.frame();
      return performance.now() - start;
    });
    const painted = await step(page, cdp, async () => {
      const start = performance.now();
      await window.frame();
      return performance.now() - start;
    });
    runs.layout.push(filled);
    runs.update.push(updated);
    runs.painted.push(painted);
  }
  const count = await page.locator('#stOut .tile-value').nth(1).textContent();
  const stored = await page.evaluate(() => localStorage.getItem('tl.stats')?.length ?? 0);
  const version = browser.version();
  await browser.close();
  const medians = (list) => ({
    wall: median(list.map((r) => r.wall)),
    cpu: median(list.map((r) => r.cpu)),
  });
  return {
    version,
    count,
    stored,
    rows: [
      ['text box filled and laid out', medians(runs.layout)],
      ['input event to its frame: the update', medians(runs.update)],
      ['next frame (layout, paint)', medians(runs.painted)],
    ],
  };
}

// Just under the storage bound: a text of this many numbers is still stored.
const STORED_COUNT = 120_000;
const TYPED_KEYS = 10;
const SETTLE_MS = 300;

/**
 * Ten keys typed one a frame into a box that is still stored, until the page
 * has settled: the main thread's CPU for the lot, storage writes included.
 */
async function typingStored(text) {
  const browser = await launchBrowser();
  const { page, cdp } = await openPage(browser, '/');
  await page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  await page.evaluate(() => App.setMode('stats'));
  const cpu = [];
  for (let i = 0; i < PAGE_RUNS; i++) {
    const typed = await step(
      page,
      cdp,
      async ({ v, keys, settle }) => {
        const start = performance.now();
        const box = document.getElementById('stIn');
        for (let k = 0; k < keys; k++) {
          box.value = `${v} ${k}`;
          box.dispatchEvent(new Event('input', { bubbles: true }));
          await new Promise((resolve) => requestAnimationFrame(resolve));
        }
        await new Promise((resolve) => setTimeout(resolve, settle));
        return performance.now() - start;
      },
      { v: text, keys: TYPED_KEYS, settle: SETTLE_MS },
    );
    cpu.push(typed.cpu);
  }
  const stored = await page.evaluate(() => localStorage.getItem('tl.stats')?.length ?? 0);
  await browser.close();
  return { cpu: median(cpu), stored };
}

function printRows(rows) {
  const ms = (v) => `${v.toFixed(1)} ms`.padStart(11);
  console.log(`  ${''.padEnd(38)}  wall clock   CPU`);
  let wall = 0;
  let cpu = 0;
  for (const [name, t] of rows) {
    console.log(`  ${name.padEnd(38)} ${ms(t.wall)} ${ms(t.cpu)}`);
    wall += t.wall;
    cpu += t.cpu;
  }
  return { wall, cpu };
}

async function main() {
  const text = bigText();
  const mb = (text.length / 1e6).toFixed(1);
  console.log(`statistics box: ${COUNT.toLocaleString('en')} numbers, ${mb} MB of text\n`);
  console.log(`Node ${process.version}; medians of ${RUNS} runs`);
  const node = printRows(inNode(text));
  console.log(
    `  ${'together'.padEnd(38)} ${node.wall.toFixed(1).padStart(8)} ms ${node.cpu.toFixed(1).padStart(8)} ms\n`,
  );
  const page = await inChromium(text);
  console.log(
    `Chromium ${page.version}; medians of ${PAGE_RUNS} runs; CPU of the page's main thread`,
  );
  printRows(page.rows);
  console.log(`  count tile: ${page.count}; stored text: ${page.stored} characters`);
  const small = text.split(' ').slice(0, STORED_COUNT).join(' ');
  const typed = await typingStored(small);
  console.log(
    `\n${TYPED_KEYS} keys, one a frame, into ${STORED_COUNT.toLocaleString('en')} numbers ` +
      `(${(small.length / 1e6).toFixed(2)} MB, still stored), until settled:`,
  );
  console.log(
    `  main-thread CPU ${typed.cpu.toFixed(1)} ms; stored text: ${typed.stored} characters`,
  );
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
