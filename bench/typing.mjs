// Typing benchmark: real key events, typed through the X server (XTest) into
// the real window of the program's test build at a steady 25 keys a second,
// and the time from each key until the pixels of the expression line show it
// (watched through the X server as well). Beside it, the same in Debian's
// Chromium showing the same built page in a window of the same size on the
// same kind of display. Every animation setting is on (the defaults).
//
//   node bench/typing.mjs [--rounds 6] [--keys 40]
//
// A key counts as shown by the first change of the line to a look that holds
// it: the look after every key is learnt first, one key at a time, so keys
// drawn together in one frame are each timed to that frame. Injected into
// the page, bench/typing-page.js notes where each key's time goes.
// Needs the built page (npm run build); builds the host targets it uses.
import { chromium } from '@playwright/test';
import { execFileSync, spawn } from 'node:child_process';
import { existsSync, mkdtempSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import { createInterface } from 'node:readline';
import { extname, join, normalize } from 'node:path';
import config from '../playwright.config.js';
import {
  buildDir,
  buildHostTargets,
  findWindow,
  median,
  percentile,
  privateEnvironment,
  root,
  runInSession,
  sleep,
  startXvfb,
} from './desktop.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const ROUNDS = option('--rounds', 6);
const KEYS = option('--keys', 40);
const INTERVAL_MS = 40; // 25 keys a second
const FRAME_MS = 1000 / 60;
const CARET_ROOM = 20;
const SIZE = 700; // the window's size, and the display's, so Chromium fills it
const PATTERN = ['1', '2', 'KP_Add', '3', '4', 'KP_Multiply', '5', '6', 'KP_Subtract', '7'];
const SEQUENCE = Array.from({ length: KEYS }, (_, i) => PATTERN[i % PATTERN.length]);
const PAGE_SCRIPT = join(root, 'bench', 'typing-page.js');
const probePath = join(buildDir, 'key-latency-probe');

function probe(env, mode, window, area, ...rest) {
  const { x, y, w, h } = area;
  const args = [mode, window, x, y, w, h, ...rest].map(String);
  return JSON.parse(String(execFileSync(probePath, args, { env, timeout: 180000 })));
}

/**
 * Types the rounds into a window and collects what the screen and the page
 * saw. `notes()` returns the page's TYPING_NOTES lines so far.
 */
async function typeRounds(env, window, notes) {
  const rect = await waitFor(
    () => (notes().rect?.w > 0 ? notes().rect : null),
    'the page to report the expression line',
  );
  // Typing appends, so the caret blinks at the line's right end: the watched
  // area leaves out that end with the caret's glow.
  const area = {
    x: Math.floor(rect.x),
    y: Math.floor(rect.y),
    w: Math.floor(rect.w) - CARET_ROOM,
    h: Math.ceil(rect.h),
  };
  // A click on the line gives the window the keyboard focus, as a user would;
  // Chromium takes keys on a display without a window manager only then.
  const [x, y] = [area.x + 4, area.y + area.h / 2].map((v) => String(Math.round(v)));
  execFileSync('xdotool', ['mousemove', '--window', window, x, y, 'click', '1'], { env });
  // Escape clears the expression (and hands the page's notes over).
  const escape = () => probe(env, 'measure', window, area, 0, 'Escape');
  escape();
  const { states } = probe(env, 'calibrate', window, area, ...SEQUENCE);
  const rounds = [];
  for (let round = 0; round < ROUNDS; round++) {
    escape();
    rounds.push(probe(env, 'measure', window, area, INTERVAL_MS, ...SEQUENCE));
  }
  escape();
  const pageNotes = await waitFor(
    () => (notes().rounds.length > ROUNDS ? notes().rounds.slice(1) : null),
    `the page's notes (${notes().rounds.length} of ${ROUNDS + 1} rounds seen)`,
  );
  if (process.env.TYPING_RAW)
    writeFileSync(process.env.TYPING_RAW, JSON.stringify({ states, rounds, pageNotes }));
  return { states, rounds, pageNotes };
}

async function waitFor(get, what, every = 50) {
  const until = Date.now() + 30000;
  for (;;) {
    const value = get();
    if (value) return value;
    if (Date.now() > until) throw new Error(`timed out waiting for ${what}`);
    await sleep(every);
  }
}

/** Reads the page's console lines: the line's rectangle and the rounds' notes. */
function noteReader() {
  const seen = { rect: null, rounds: [] };
  return {
    take(line) {
      const rect = /TYPING_RECT (.*)/.exec(line);
      if (rect) seen.rect = JSON.parse(rect[1]);
      const notes = /TYPING_NOTES (.*)/.exec(line);
      if (notes) seen.rounds.push(JSON.parse(notes[1]));
    },
    notes: () => seen,
  };
}

async function inWebKit(display) {
  const { env, cleanup } = privateEnvironment(display, { TALLYRA_TEST_SCRIPT: PAGE_SCRIPT });
  const program = spawn(join(buildDir, 'tallyra-test-build'), [], {
    env,
    stdio: ['ignore', 'ignore', 'pipe'],
  });
  // WebKit writes the page's console messages to standard error.
  const reader = noteReader();
  createInterface({ input: program.stderr }).on('line', reader.take);
  try {
    const window = findWindow(env, '--pid', String(program.pid));
    await sleep(1500); // the rest of start-up
    return await typeRounds(env, window, reader.notes);
  } finally {
    program.kill();
    cleanup();
  }
}

const ORIGIN = 'http://tallyra.bench';
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.css': 'text/css' };

async function inChromium(display) {
  const pageRoot = join(root, 'build', 'page');
  const profile = mkdtempSync(join(tmpdir(), 'tallyra-bench-chromium-'));
  const { env, cleanup } = privateEnvironment(display);
  const context = await chromium.launchPersistentContext(profile, {
    ...config.use.launchOptions,
    headless: false,
    args: [
      ...config.use.launchOptions.args,
      '--kiosk',
      '--window-position=0,0',
      `--window-size=${SIZE},${SIZE}`,
    ],
    viewport: null,
    env,
  });
  try {
    await context.route(`${ORIGIN}/**`, async (route) => {
      const wanted = new URL(route.request().url()).pathname;
      const file = normalize(join(pageRoot, wanted === '/' ? 'index.html' : wanted));
      if (!file.startsWith(pageRoot) || !existsSync(file)) return route.fulfill({ status: 404 });
      const type = TYPES[extname(file)] ?? 'image/svg+xml';
      return route.fulfill({ body: await readFile(file), contentType: type });
    });
    await context.addInitScript({ content: readFileSync(PAGE_SCRIPT, 'utf8') });
    const page = context.pages()[0] ?? (await context.newPage());
    const reader = noteReader();
    page.on('console', (message) => reader.take(message.text()));
    await page.goto(`${ORIGIN}/`);
    const window = findWindow(env, '--class', 'chromium');
    await sleep(1500);
    return await typeRounds(env, window, reader.notes);
  } finally {
    await context.close();
    rmSync(profile, { recursive: true, force: true });
    cleanup();
  }
}

/**
 * Per key: when the screen first showed it (a look that holds it or a later
 * key), less when it was sent; null when it never showed.
 */
function latencies({ states, rounds }) {
  const index = new Map(states.map((hash, i) => [hash, i]));
  return rounds.map(({ sent, changes }) => {
    const shown = changes
      .map(([at, hash]) => ({ at, key: index.get(hash) }))
      .filter((change) => change.key !== undefined);
    return sent.map((at, key) => {
      const first = shown.find((change) => change.key >= key && change.at >= at);
      return first ? first.at - at : null;
    });
  });
}

// Where the time goes, per key, from the page's notes and the screen.
function stages(result, perRound) {
  const stage = { input: [], handlers: [], wait: [], frame: [], screen: [] };
  result.pageNotes.forEach((notes, round) => {
    const { sent } = result.rounds[round];
    notes.forEach((note, key) => {
      const shownAt = perRound[round][key] === null ? null : sent[key] + perRound[round][key];
      if (note.seen) stage.input.push(note.seen - sent[key]);
      if (note.handled) stage.handlers.push(note.handled - note.seen);
      if (note.frame) stage.wait.push(note.frame - (note.handled ?? note.seen));
      if (note.painted) stage.frame.push(note.painted - note.frame);
      if (note.painted && shownAt !== null) stage.screen.push(shownAt - note.painted);
    });
  });
  return stage;
}

function summary(result) {
  const perRound = latencies(result);
  const all = perRound.flat();
  const shown = all.filter((value) => value !== null);
  return {
    median: median(shown),
    p95: percentile(shown, 95),
    worst: Math.max(...shown),
    late: shown.filter((value) => value > FRAME_MS).length,
    missing: all.length - shown.length,
    lastKey: median(perRound.map((round) => round.at(-1)).filter((value) => value !== null)),
    stages: stages(result, perRound),
    total: all.length,
  };
}

function report(webkit, chromiumResult) {
  const columns = [summary(webkit), summary(chromiumResult)];
  const row = (label, pick) =>
    console.log(`${label.padEnd(40)}${columns.map((c) => pick(c).padStart(12)).join('')}`);
  const ms = (value) => (Number.isFinite(value) ? value.toFixed(1) : '—');
  console.log(
    `Typing: ${ROUNDS} rounds of ${KEYS} keys at ${1000 / INTERVAL_MS} keys/s, key to display (ms)\n`,
  );
  console.log(`${''.padEnd(40)}${'WebKit'.padStart(12)}${'Chromium'.padStart(12)}`);
  row('median', (c) => ms(c.median));
  row('95th percentile', (c) => ms(c.p95));
  row('worst', (c) => ms(c.worst));
  row('last key of a round (median)', (c) => ms(c.lastKey));
  row(`keys shown later than ${FRAME_MS.toFixed(1)} ms`, (c) => `${c.late}/${c.total}`);
  row('keys never shown', (c) => String(c.missing));
  console.log('\nwhere the time goes (medians, ms):');
  const parts = [
    ['key sent to the page seeing it', 'input'],
    ["the page's handlers", 'handlers'],
    ['waiting for the next frame', 'wait'],
    ['style, layout and paint of the frame', 'frame'],
    ['end of the frame to pixels on screen', 'screen'],
  ];
  for (const [label, name] of parts) row(`  ${label}`, (c) => ms(median(c.stages[name])));
}

async function main() {
  buildHostTargets(['tallyra-test-build', 'key-latency-probe']);
  if (!existsSync(join(root, 'build', 'page', 'index.html'))) {
    throw new Error('build/page is missing: run `npm run build` first');
  }
  const { xvfb, display } = await startXvfb(SIZE, SIZE);
  try {
    const webkit = await inWebKit(display);
    const chromiumResult = await inChromium(display);
    report(webkit, chromiumResult);
  } finally {
    xvfb.kill();
  }
}

runInSession(main, 'typing');
