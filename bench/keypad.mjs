// Prints the scripting time of one key press through the keypad and the
// keyboard (the action, the display's redraw, the programmer panel, the
// pressed look, the ripple and the synthesized sound), and of a keypad
// rebuild. Figures, not a test. Runs the built page (npm run build) in
// Debian's Chromium.
import { launchBrowser, median, openPage, threadTime } from './page-harness.mjs';

// Presses are timed in batches (a single one is near the timer's coarse
// resolution), and each batch waits for the ripples of the one before to end
// so that no batch pays for another's leftovers.
const BATCH = 20;
const BATCHES = 40;
const WARM_UP = 5;
const FRAME_MS = 1000 / 60;

// Each scenario presses `batch` times per batch. Pairs of presses (a digit,
// then backspace) keep the expression's length steady.
const SCENARIOS = [
  { name: 'click, standard', mode: 'standard', how: 'click', keys: ['d:7', 'bs'] },
  { name: 'typed key, standard', mode: 'standard', how: 'type', keys: ['7', 'Backspace'] },
  { name: 'typed key, scientific', mode: 'scientific', how: 'type', keys: ['7', 'Backspace'] },
  { name: 'typed key, programmer', mode: 'programmer', how: 'type', keys: ['f', 'Backspace'] },
  { name: 'display redraw alone', mode: 'scientific', how: 'render' },
  { name: '2nd: keys turned over', mode: 'scientific', how: 'toggle' },
  { name: '2nd: keypad made anew', mode: 'scientific', how: 'remake' },
];

function setUp(mode) {
  App.setMode(mode);
  CalcTest.act('clr');
  for (const a of ['d:1', 'd:2', 'op:+', 'd:3', 'd:4']) CalcTest.act(a);
}

/** One batch in the page; returns its wall-clock time in ms. */
function runBatch({ how, keys, batch }) {
  const pad = document.getElementById('keypad');
  const press = {
    click: (i) => pad.querySelector(`.key[data-act="${keys[i % 2]}"]`).click(),
    type: (i) => {
      const event = new KeyboardEvent('keydown', { key: keys[i % 2], bubbles: true });
      document.body.dispatchEvent(event);
    },
    render: () => CalcTest.render(),
    toggle: () => CalcTest.act('2nd'),
    remake: () => {
      pad.dataset.shape = ''; // a keypad of another shape is made from scratch
      CalcTest.act('2nd');
    },
  }[how];
  const start = performance.now();
  for (let i = 0; i < batch; i++) press(i);
  return performance.now() - start;
}

async function settle(page) {
  await page.waitForFunction(() => !document.querySelector('.ripple-dot, .pressed'));
}

/** Per press: the median main-thread CPU time and wall-clock time, in ms. */
async function measure(page, cdp, scenario) {
  await page.evaluate(setUp, scenario.mode);
  const args = { how: scenario.how, keys: scenario.keys, batch: BATCH };
  const wall = [];
  const cpu = [];
  for (let b = 0; b < WARM_UP + BATCHES; b++) {
    await settle(page);
    const before = await threadTime(cdp);
    const ms = await page.evaluate(runBatch, args);
    const used = (await threadTime(cdp)) - before;
    if (b < WARM_UP) continue;
    wall.push(ms / BATCH);
    cpu.push(used / BATCH);
  }
  return { cpu: median(cpu), wall: median(wall) };
}

async function main() {
  const browser = await launchBrowser();
  const { page, cdp } = await openPage(browser, '/');
  await page.waitForFunction(() => !document.documentElement.classList.contains('preload'));
  await page.evaluate(() => {
    App.S.lang = 'en';
    App.applyLang();
  });

  console.log('key press = action + display redraw + pressed look, ripple and sound');
  console.log(`Chromium ${browser.version()}, medians of ${BATCHES} batches of ${BATCH}\n`);
  console.log(`  ${'scenario'.padEnd(26)} main-thread CPU   wall clock   share of a 60 Hz frame`);
  const ms = (v) => `${v.toFixed(3)} ms`.padStart(10);
  for (const scenario of SCENARIOS) {
    const { cpu, wall } = await measure(page, cdp, scenario);
    const share = `${((cpu / FRAME_MS) * 100).toFixed(1)} %`.padStart(8);
    console.log(`  ${scenario.name.padEnd(26)} ${ms(cpu)}        ${ms(wall)}   ${share}`);
  }
  await browser.close();
}

main().catch((err) => {
  console.error(err);
  process.exit(1);
});
