// Idle CPU benchmark: the real program in a window on a virtual display (no
// GPU, so WebKit paints in software), every animation setting on (the
// defaults). After a click on the window and a key, the last inputs, it
// prints the CPU used by the whole process tree (host, web and network
// processes) in two stretches: right after the input, while the glow
// drifts, and from 10 s after it, when the window is left alone. Beside it,
// a bare WebKitGTK window showing an empty page.
//
//   node bench/idle.mjs [--seconds 10]
//
// Needs the built page (npm run build); builds the host targets it uses.
import { execFileSync, spawn } from 'node:child_process';
import { existsSync } from 'node:fs';
import { join } from 'node:path';
import {
  buildDir,
  buildHostTargets,
  findWindow,
  privateEnvironment,
  root,
  runInSession,
  sleep,
  startXvfb,
  treeCpu,
} from './desktop.mjs';

const secondsArg = process.argv.indexOf('--seconds');
const SECONDS = secondsArg > 0 ? Number(process.argv[secondsArg + 1]) : 10;
const SIZE = 700;
const IDLE_AFTER_MS = 10000;
const DRIFT_MS = 6000; // while the window is in use: within 8 s of an input

const PROGRAMS = {
  Tallyra: join(buildDir, 'tallyra'),
  floor: join(buildDir, 'startup-floor'),
};

/** CPU time per kind of process since `before`, in ms. */
function cpuSince(pid, before) {
  const used = { host: 0, web: 0, network: 0, other: 0 };
  for (const [member, { name, ms }] of treeCpu(pid)) {
    const spent = ms - (before.get(member)?.ms ?? 0);
    if (member === pid) used.host += spent;
    else if (name.startsWith('WebKitWebProces')) used.web += spent;
    else if (name.startsWith('WebKitNetworkPr')) used.network += spent;
    else used.other += spent;
  }
  return used;
}

/** Percent of one core per kind of process over `ms` from now. */
async function measure(pid, ms) {
  const before = treeCpu(pid);
  await sleep(ms);
  const used = cpuSince(pid, before);
  const percent = Object.fromEntries(
    Object.entries(used).map(([kind, spent]) => [kind, (spent * 100) / ms]),
  );
  percent.tree = Object.values(percent).reduce((sum, value) => sum + value, 0);
  return percent;
}

// A click in the window's middle gives it the focus; a key is an input as
// a user makes it. Both are the last inputs before the measurement.
function touch(env, window) {
  const middle = String(SIZE / 2);
  execFileSync('xdotool', ['mousemove', '--window', window, middle, middle, 'click', '1'], { env });
  execFileSync('xdotool', ['key', '--window', window, 'shift'], { env });
}

async function run(path, display) {
  const { env, cleanup } = privateEnvironment(display);
  const program = spawn(path, [], { env, stdio: 'ignore' });
  try {
    const window = findWindow(env, '--pid', String(program.pid));
    await sleep(3000); // the rest of start-up
    touch(env, window);
    const drifting = await measure(program.pid, DRIFT_MS);
    await sleep(IDLE_AFTER_MS - DRIFT_MS);
    const idle = await measure(program.pid, SECONDS * 1000);
    return { drifting, idle };
  } finally {
    program.kill();
    cleanup();
  }
}

function report(results) {
  const cell = (value) => value.toFixed(2).padStart(10);
  console.log(`Idle CPU, % of one core (Xvfb ${SIZE}x${SIZE}, software painting, animations on)\n`);
  console.log(`${''.padEnd(44)}${'Tallyra'.padStart(10)}${'floor'.padStart(10)}`);
  const stretches = [
    [`idle: ${SECONDS} s from 10 s after the last input`, 'idle'],
    [`in use: the ${DRIFT_MS / 1000} s right after an input`, 'drifting'],
  ];
  for (const [label, stretch] of stretches) {
    console.log(`${label}`);
    for (const kind of ['tree', 'host', 'web', 'network']) {
      const name = kind === 'tree' ? '  whole process tree' : `    ${kind} process`;
      console.log(
        `${name.padEnd(44)}${cell(results.Tallyra[stretch][kind])}${cell(results.floor[stretch][kind])}`,
      );
    }
  }
}

async function main() {
  buildHostTargets(['tallyra', 'startup-floor']);
  if (!existsSync(join(root, 'build', 'page', 'index.html'))) {
    throw new Error('build/page is missing: run `npm run build` first');
  }
  const { xvfb, display } = await startXvfb(SIZE, SIZE);
  try {
    const results = {};
    for (const [name, program] of Object.entries(PROGRAMS)) {
      results[name] = await run(program, display);
    }
    report(results);
  } finally {
    xvfb.kill();
  }
}

runInSession(main, 'idle');
