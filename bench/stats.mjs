// Prints how long a statistics box holding a million numbers takes: reading
// the text, the statistics, the histogram's bins (in Node, module by
// module), and in Chromium the whole update that one keystroke runs, up to
// the painted frame. Figures, not a test. The Chromium part runs the built
// page (npm run build).
import { performance } from 'node:perf_hooks';
import * as Engine from '../engine/index.js';
import { App } from '../shell/app.js';
import { describe } from '../tools/stats/describe.js';
import { histogram } from '../tools/stats/histogram.js';
import { parseList } from '../tools/stats/parse.js';
import { launchBrowser, median, openPage } from './page-harness.mjs';

const COUNT = 1_000_000;
const RUNS = 7;
const PAGE_RUNS = 5;

globalThis.Engine = Engine;
globalThis.App = App;

/** A million amounts with two decimals and the decimal comma, as pasted. */
function bigText() {
  let seed = 42;
  const random = () => ((seed = (seed * 16807) % 2147483647) / 2147483647) * 10000;
  return Array.from({ length: COUNT }, () => random().toFixed(2).replace('.', ',')).join(' ');
}

function time(work) {
  const times = [];
  let result;
  for (let i = 0; i < RUNS; i++) {
    const start = performance.now();
    result = work();
    times.push(performance.now() - start);
  }
  return { ms: median(times), result };
}

function inNode(text) {
  const parse = time(() => parseList(text));
  const data = parse.result;
  const sort = time(() => Float64Array.from(data).sort());
  const sorted = sort.result;
  const stats = time(() => describe(data, sorted));
  const bins = time(() => histogram(sorted));
  return [
    ['read the text (parseList)', parse.ms],
    ['sorted copy', sort.ms],
    ['fourteen statistics', stats.ms],
    ['histogram bins', bins.ms],
  ];
}

// In the page, per run: the text put into the box and the box laid out (the
// browser's own work), then one input event on it (store, read, compute,
// tiles, histogram), then the next two frames for layout and paint.
async function inChromium(text) {
  const browser = await launchBrowser();
  const { page } = await openPage(browser, '/');
  await page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  await page.evaluate(() => App.setMode('stats'));
  const runs = { layout: [], update: [], painted: [] };
  for (let i = 0; i < PAGE_RUNS; i++) {
    const run = await page.evaluate(
      async ({ t, i }) => {
        const box = document.getElementById('stIn');
        const start = performance.now();
        box.value = i % 2 ? `${t} 1` : t; // a keystroke's worth of change each run
        void box.scrollHeight;
        const laidOut = performance.now();
        box.dispatchEvent(new Event('input', { bubbles: true }));
        const updated = performance.now();
        await new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r)));
        return {
          layout: laidOut - start,
          update: updated - laidOut,
          painted: performance.now() - updated,
        };
      },
      { t: text, i },
    );
    for (const key of Object.keys(runs)) runs[key].push(run[key]);
  }
  const count = await page.locator('#stOut .tile-value').nth(1).textContent();
  const stored = await page.evaluate(() => localStorage.getItem('tl.stats')?.length ?? 0);
  const version = browser.version();
  await browser.close();
  return {
    version,
    count,
    stored,
    layout: median(runs.layout),
    update: median(runs.update),
    painted: median(runs.painted),
  };
}

async function main() {
  const text = bigText();
  console.log(
    `statistics box: ${COUNT.toLocaleString('en')} numbers, ${(text.length / 1e6).toFixed(1)} MB of text; medians of ${RUNS} runs\n`,
  );
  console.log(`Node ${process.version}`);
  let total = 0;
  for (const [name, ms] of inNode(text)) {
    total += ms;
    console.log(`  ${name.padEnd(28)} ${ms.toFixed(1).padStart(8)} ms`);
  }
  console.log(`  ${'together'.padEnd(28)} ${total.toFixed(1).padStart(8)} ms\n`);
  const page = await inChromium(text);
  console.log(`Chromium ${page.version} (count tile reads ${page.count})`);
  console.log(
    `  ${'input event → tiles, chart'.padEnd(28)} ${page.update.toFixed(1).padStart(8)} ms`,
  );
  console.log(`  ${'… → frame painted'.padEnd(28)} ${page.painted.toFixed(1).padStart(8)} ms`);
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
