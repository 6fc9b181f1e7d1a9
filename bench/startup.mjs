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
import { execFileSync, spawn, spawnSync } from 'node:child_process';
import { mkdirSync, mkdtempSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

const root = fileURLToPath(new URL('..', import.meta.url));
const buildDir = join(root, 'build', 'host');
const runsArg = process.argv.indexOf('--runs');
const RUNS = runsArg > 0 ? Number(process.argv[runsArg + 1]) : 5;

function buildTargets() {
  execFileSync('cmake', ['-S', join(root, 'host'), '-B', buildDir], { stdio: 'ignore' });
  execFileSync(
    'cmake',
    [
      '--build',
      buildDir,
      '--target',
      'tallyra',
      'tallyra-test-build',
      'startup-floor',
      'startup-probe',
    ],
    { stdio: ['ignore', 'ignore', 'inherit'] },
  );
}

function startXvfb() {
  const xvfb = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-nolisten', 'tcp'],
    {
      stdio: ['ignore', 'ignore', 'ignore', 'pipe'],
    },
  );
  return new Promise((resolve, reject) => {
    xvfb.stdio[3].once('data', (data) => resolve({ xvfb, display: `:${String(data).trim()}` }));
    xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
  });
}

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

const median = (values) => {
  const sorted = [...values].sort((a, b) => a - b);
  const middle = Math.floor(sorted.length / 2);
  return sorted.length % 2 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2;
};

async function main() {
  buildTargets();
  const { xvfb, display } = await startXvfb();
  const home = mkdtempSync(join(tmpdir(), 'tallyra-bench-'));
  const env = {
    ...process.env,
    DISPLAY: display,
    XDG_DATA_HOME: join(home, 'data'),
    XDG_CACHE_HOME: join(home, 'cache'),
    XDG_CONFIG_HOME: join(home, 'config'),
    // A runtime folder of its own: the single-instance guard and the exit
    // event live there, so no other Tallyra takes the start over.
    XDG_RUNTIME_DIR: join(home, 'runtime'),
  };
  mkdirSync(env.XDG_RUNTIME_DIR, { mode: 0o700 });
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
    rmSync(home, { recursive: true, force: true });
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
if (!process.env.TALLYRA_BENCH_SESSION) {
  const child = spawn('dbus-run-session', ['--', process.execPath, ...process.argv.slice(1)], {
    stdio: ['ignore', 'pipe', 'ignore'],
    env: { ...process.env, TALLYRA_BENCH_SESSION: '1' },
  });
  // The session's accessibility daemons announce themselves on standard output.
  const lines = createInterface({ input: child.stdout });
  lines.on('line', (line) => {
    if (!line.includes('SpiRegistry')) console.log(line);
  });
  child.on('close', (code) => process.exit(code ?? 1));
} else {
  // Standard error carries the session's noise; failures are told here.
  main().catch((error) => {
    console.log(`startup benchmark failed: ${error.message}`);
    process.exit(1);
  });
}
