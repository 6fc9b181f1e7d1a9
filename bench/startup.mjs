// Start-up benchmark of the native host: launches the real program on a
// virtual display and reports, as the median of several runs, the time from
// launch until the window is shown and the proportional memory (PSS) of the
// whole process tree 2 s later — side by side with the platform's floor, a
// bare WebKitGTK window that loads an empty page through a URI scheme. The
// test build's timeline then shows where the time goes, step by step.
//
//   node bench/startup.mjs [--runs 5]
//
// Needs the built page (npm run build); builds the host targets it uses.
import { execFileSync, spawnSync } from 'node:child_process';
import { join } from 'node:path';
import {
  buildDir,
  buildHostTargets,
  median,
  privateEnvironment,
  runInSession,
  startXvfb,
} from './desktop.mjs';

const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;

function probe(program, env) {
  const out = execFileSync(join(buildDir, 'startup-probe'), [program], {
    env,
    stdio: ['ignore', 'pipe', 'ignore'],
  });
  return JSON.parse(String(out));
}

// The test build prints "tallyra-timeline MS MOMENT" on standard error, MS on
// the monotonic clock the probe reports its launch on.
const TIMELINE = /^tallyra-timeline (\d+(?:\.\d+)?) (.+)$/;

function timelineRun(env) {
  const run = spawnSync(join(buildDir, 'startup-probe'), [join(buildDir, 'tallyra-test-build')], {
    env: { ...env, TALLYRA_TEST_TIMELINE: '1' },
    encoding: 'utf8',
  });
  if (run.status !== 0) throw new Error(`the timeline run failed: ${run.stderr}`);
  const { launched_ms: launched, shown_ms: shown } = JSON.parse(run.stdout);
  const moments = new Map();
  const served = [];
  for (const line of run.stderr.split('\n')) {
    const match = TIMELINE.exec(line);
    if (!match) continue;
    const at = Number(match[1]) - launched;
    if (match[2].startsWith('served ')) served.push(at);
    else if (!moments.has(match[2])) moments.set(match[2], at);
  }
  if (served.length) {
    moments.set('first page file served', served[0]);
    moments.set('last page file served', served.at(-1));
  }
  moments.set('window shown (probe)', shown);
  return moments;
}

async function main() {
  buildHostTargets(['tallyra', 'tallyra-test-build', 'startup-floor', 'startup-probe']);
  const { xvfb, display } = await startXvfb();
  const { env, cleanup } = privateEnvironment(display);
  const programs = {
    Tallyra: join(buildDir, 'tallyra'),
    floor: join(buildDir, 'startup-floor'),
  };
  const results = { Tallyra: [], floor: [] };
  const timelines = [];
  try {
    for (const program of Object.values(programs)) probe(program, env); // warm caches
    for (let run = 0; run < RUNS; run += 1) {
      for (const [name, program] of Object.entries(programs)) {
        results[name].push(probe(program, env));
      }
      timelines.push(timelineRun(env));
    }
  } finally {
    xvfb.kill();
    cleanup();
  }
  report(results);
  reportTimeline(timelines);
}

function report(results) {
  const rows = [
    ['launch to window shown (ms)', (r) => r.shown_ms, 0],
    ['PSS of the process tree 2 s later (MiB)', (r) => r.pss_kib / 1024, 1],
  ];
  console.log(`Start-up, median of ${RUNS} runs (Xvfb, one D-Bus session)\n`);
  console.log(
    `${'measure'.padEnd(42)}${'Tallyra'.padStart(10)}${'floor'.padStart(10)}${'ratio'.padStart(8)}`,
  );
  for (const [label, pick, digits] of rows) {
    const ours = median(results.Tallyra.map(pick));
    const floor = median(results.floor.map(pick));
    console.log(
      `${label.padEnd(42)}${ours.toFixed(digits).padStart(10)}${floor.toFixed(digits).padStart(10)}${(ours / floor).toFixed(2).padStart(8)}`,
    );
  }
  console.log('\nruns (ms / MiB):');
  for (const [name, list] of Object.entries(results)) {
    const runs = list.map((r) => `${r.shown_ms.toFixed(0)}/${(r.pss_kib / 1024).toFixed(0)}`);
    console.log(`  ${name.padEnd(8)} ${runs.join('  ')}`);
  }
}

// The moments in the order of their medians; the path to the shown window.
function reportTimeline(timelines) {
  const names = [...new Set(timelines.flatMap((moments) => [...moments.keys()]))];
  const rows = names
    .map((name) => {
      const values = timelines.map((moments) => moments.get(name)).filter((v) => v !== undefined);
      return { name, at: median(values) };
    })
    .sort((a, b) => a.at - b.at);
  console.log(`\nWhere the time goes: test build, median ms after launch (${RUNS} runs)`);
  for (const { name, at } of rows) console.log(`  ${name.padEnd(26)}${at.toFixed(0).padStart(6)}`);
}

// One D-Bus session for all runs, as on a desktop.
runInSession(main, 'startup');
