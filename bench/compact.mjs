// Compact-window benchmark of the real program: the time a switch takes, from
// the key (Alt+C) to the first frame the page draws at the new window size,
// both ways; and launch to window shown when the window was closed compact,
// beside the same for the full window (both kept on top).
//
//   node bench/compact.mjs [--switches 10] [--runs 5]
//
// Needs the built page (npm run build); builds the host targets it uses.
import { execFileSync } from 'node:child_process';
import { join } from 'node:path';
import { createFolders, launch } from '../test/webkit/harness.js';
import {
  buildDir,
  buildHostTargets,
  median,
  privateEnvironment,
  runInSession,
  startXvfb,
} from './desktop.mjs';

const option = (name, fallback) => {
  const at = process.argv.indexOf(name);
  return at > 0 ? Number(process.argv[at + 1]) : fallback;
};
const SWITCHES = option('--switches', 10);
const RUNS = option('--runs', 5);

// In the page: presses Alt+C and answers the milliseconds until the page has
// its new size (logical pixels) and has drawn a frame at it.
const SWITCH_SCRIPT = `
  const [width, done] = arguments;
  const start = performance.now();
  const onResize = () => {
    if (Math.round(innerWidth * App.scale) !== width) return;
    removeEventListener('resize', onResize);
    requestAnimationFrame(() => requestAnimationFrame(() => done(performance.now() - start)));
  };
  addEventListener('resize', onResize);
  const key = { key: 'c', code: 'KeyC', altKey: true, bubbles: true };
  document.dispatchEvent(new KeyboardEvent('keydown', key));
`;

async function pinned(app, compact) {
  await app.driver.executeScript(
    `
    if (!App.S.ontop) document.getElementById('pinBtn').click();
    const shown = document.documentElement.classList.contains('compact');
    if (shown !== arguments[0]) document.getElementById('compactBtn').click();
  `,
    compact,
  );
}

async function switchTimes(folders) {
  const app = await launch({ folders });
  const times = { compact: [], full: [] };
  try {
    await pinned(app, false);
    for (let i = 0; i < SWITCHES; i += 1) {
      times.compact.push(await app.driver.executeAsyncScript(SWITCH_SCRIPT, 320));
      times.full.push(await app.driver.executeAsyncScript(SWITCH_SCRIPT, 700));
    }
  } finally {
    await app.quit();
  }
  return times;
}

/** Leaves the stored settings pinned, compact or not, for the next start. */
async function leave(folders, compact) {
  const app = await launch({ folders });
  try {
    await pinned(app, compact);
  } finally {
    await app.quit();
  }
}

async function startTimes(folders) {
  const { xvfb, display } = await startXvfb();
  const { env, cleanup } = privateEnvironment(display, {
    XDG_DATA_HOME: folders.data,
    XDG_CACHE_HOME: folders.cache,
    XDG_CONFIG_HOME: folders.config,
    XDG_RUNTIME_DIR: folders.runtime,
  });
  try {
    const probe = () =>
      JSON.parse(
        String(
          execFileSync(join(buildDir, 'startup-probe'), [join(buildDir, 'tallyra')], {
            env,
            stdio: ['ignore', 'pipe', 'ignore'],
          }),
        ),
      ).shown_ms;
    probe(); // warm caches
    return Array.from({ length: RUNS }, probe);
  } finally {
    xvfb.kill();
    cleanup();
  }
}

async function main() {
  buildHostTargets(['tallyra', 'tallyra-test-build', 'startup-probe']);
  const folders = createFolders();
  try {
    const switches = await switchTimes(folders);
    await leave(folders, false);
    const full = await startTimes(folders);
    await leave(folders, true);
    const compact = await startTimes(folders);
    const row = (label, values) =>
      console.log(`${label.padEnd(44)}${median(values).toFixed(0).padStart(8)}`);
    console.log(`Compact window, real program on Xvfb (median ms)\n`);
    row(`Alt+C to a frame at 320 × 480 (${SWITCHES})`, switches.compact);
    row(`Alt+C to a frame at 700 × 700 (${SWITCHES})`, switches.full);
    row(`launch to shown, full window (${RUNS})`, full);
    row(`launch to shown, closed compact (${RUNS})`, compact);
  } finally {
    folders.dispose();
  }
}

runInSession(main, 'compact');
