// Prints how long one keypress takes in the calculator: the action on the
// input model plus the display's complete redraw (expression markup,
// preview evaluation, fraction line, chips, result fitting and the layout it
// forces), with an expression of about 200 characters, and with a pasted
// megabyte of text, of which the line draws an excerpt. Figures, not a test.
// Runs the built page (npm run build) in Debian's Chromium.
import { launchBrowser, median, openPage, threadTime } from './page-harness.mjs';

// Keypresses are timed in batches: a single one is near the browser timer's
// coarse resolution. Each batch alternates a digit and a backspace, so the
// expression keeps its length. The CPU time of the page's main thread is the
// figure to read on a busy machine; the wall clock also counts waiting for
// the processor.
const BATCH = 100;
const BATCHES = 40;
const WARM_UP_BATCHES = 3;
const TARGET_LENGTH = 200;
// A megabyte pasted in: fewer keypresses, each costing more.
const PASTED = '12345.6*7/'.repeat(100000);
const PASTED_BATCH = 20;
const PASTED_BATCHES = 10;

const SCENARIOS = [
  { name: 'standard, sums', mode: 'standard', unit: ['d:1', 'd:2', 'd:3', 'd:4', 'd:5', 'op:+'] },
  {
    name: 'scientific, functions',
    mode: 'scientific',
    unit: ['fn:sin', 'd:3', 'd:0', 'rp', 'op:*', 'fn:sqrt', 'd:2', 'rp', 'op:+'],
  },
  {
    name: 'programmer, hex words',
    mode: 'programmer',
    unit: ['d:F', 'd:F', 'op:AND', 'd:7', 'op:+'],
  },
  {
    name: 'standard, 1 MB pasted',
    mode: 'standard',
    pasted: PASTED,
    batch: PASTED_BATCH,
    batches: PASTED_BATCHES,
  },
];

// The floor: the same expression line, with the page's style sheet, alone
// on a page; each step puts the whole line in anew. What the browser needs to
// show the line at all, measured on the same machine in the same run.
const FLOOR_PAGE =
  '<!doctype html><html data-theme="dark"><link rel="stylesheet" href="style.css">' +
  '<body><div class="card display" style="width:390px"><div id="expr" class="expr"></div></div>';

/**
 * Switches the mode and types until the expression has about `length`
 * characters, or puts the pasted text in as a paste does.
 */
function buildExpression({ mode, unit, length, pasted }) {
  App.setMode(mode);
  CalcTest.act('clr');
  if (pasted) {
    CalcTest.record.expr = pasted;
    CalcTest.record.caret = pasted.length;
    CalcTest.render();
  }
  while (CalcTest.record.expr.length < length) for (const a of unit) CalcTest.act(a);
  return CalcTest.record.expr.length;
}

/** One batch of keypresses in the page; returns its wall-clock time in ms. */
function typeBatch({ batch }) {
  const start = performance.now();
  for (let i = 0; i < batch; i += 2) {
    CalcTest.act('d:7');
    CalcTest.act('bs');
  }
  return performance.now() - start;
}

/** The expression line's markup with the digit typed and after its backspace. */
function lineMarkups() {
  const line = document.getElementById('expr');
  CalcTest.act('d:7');
  const typed = line.innerHTML;
  CalcTest.act('bs');
  return [typed, line.innerHTML];
}

/** One batch of floor steps in the floor page; returns its wall-clock time in ms. */
function floorBatch({ batch, markups }) {
  const line = document.getElementById('expr');
  const start = performance.now();
  for (let i = 0; i < batch; i++) {
    line.innerHTML = markups[i % 2];
    void line.scrollWidth;
  }
  return performance.now() - start;
}

/** Median CPU and wall-clock time of one step, in ms, over the batches. */
async function timeBatches(page, cdp, run, { batch, batches, ...argument }) {
  for (let b = 0; b < WARM_UP_BATCHES; b++) await page.evaluate(run, { batch, ...argument });
  const wall = [];
  const cpu = [];
  for (let b = 0; b < batches; b++) {
    const before = await threadTime(cdp);
    wall.push((await page.evaluate(run, { batch, ...argument })) / batch);
    cpu.push(((await threadTime(cdp)) - before) / batch);
  }
  return { cpu: median(cpu), wall: median(wall) };
}

async function main() {
  const browser = await launchBrowser();
  const app = await openPage(browser, '/');
  await app.page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  const floor = await openPage(browser, '/floor', { '/floor': FLOOR_PAGE });

  console.log(
    `keypress = one action + the display redraw, expression ~${TARGET_LENGTH} characters`,
  );
  console.log(
    `Chromium ${browser.version()}, medians of ${BATCHES} batches of ${BATCH} keypresses ` +
      `(of ${PASTED_BATCHES} of ${PASTED_BATCH} after the paste)`,
  );
  console.log(
    'floor = the same line alone on a page with the style sheet, put in whole each step\n',
  );
  console.log(`  ${'scenario'.padEnd(24)}   chars   main-thread CPU   wall clock   floor CPU`);
  const ms = (v) => `${v.toFixed(3)} ms`.padStart(10);
  for (const scenario of SCENARIOS) {
    const length = await app.page.evaluate(buildExpression, { ...scenario, length: TARGET_LENGTH });
    const batching = { batch: scenario.batch ?? BATCH, batches: scenario.batches ?? BATCHES };
    const keypress = await timeBatches(app.page, app.cdp, typeBatch, batching);
    const markups = await app.page.evaluate(lineMarkups);
    const bare = await timeBatches(floor.page, floor.cdp, floorBatch, { ...batching, markups });
    console.log(
      `  ${scenario.name.padEnd(24)} ${String(length).padStart(7)}   ${ms(keypress.cpu)}` +
        `      ${ms(keypress.wall)}   ${ms(bare.cpu)}`,
    );
  }
  await browser.close();
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
