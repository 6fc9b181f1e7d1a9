// What the benchmarks of the real program share: building the host's
// targets, a private virtual display, private user folders, one D-Bus
// session for a whole benchmark, windows found on the display, and the CPU
// time of a process tree.
import { execFileSync, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readFileSync, readdirSync, rmSync } from 'node:fs';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { createInterface } from 'node:readline';
import { fileURLToPath } from 'node:url';

export const root = fileURLToPath(new URL('..', import.meta.url));
// TALLYRA_HOST_BUILD names another build folder, so that two builds of the
// host can be measured side by side.
export const buildDir = process.env.TALLYRA_HOST_BUILD ?? join(root, 'build', 'host');

/** Configures the host build and builds the named targets (quietly). */
export function buildHostTargets(targets) {
  execFileSync('cmake', ['-S', join(root, 'host'), '-B', buildDir], { stdio: 'ignore' });
  execFileSync('cmake', ['--build', buildDir, '--target', ...targets], {
    stdio: ['ignore', 'ignore', 'inherit'],
  });
}

/**
 * A private Xvfb display of the given size.
 * @returns {Promise<{xvfb: import('node:child_process').ChildProcess, display: string}>}
 */
export function startXvfb(width = 1280, height = 1024) {
  const xvfb = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', `${width}x${height}x24`, '-noreset', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
  );
  return new Promise((resolve, reject) => {
    xvfb.stdio[3].once('data', (data) => resolve({ xvfb, display: `:${String(data).trim()}` }));
    xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
  });
}

/** An environment with private XDG folders on `display`; `cleanup()` removes them. */
export function privateEnvironment(display, extra = {}) {
  const home = mkdtempSync(join(tmpdir(), 'tallyra-bench-'));
  // The single-instance guard lives in the runtime folder: one of its own,
  // so no other running Tallyra takes the start over.
  mkdirSync(join(home, 'runtime'), { mode: 0o700 });
  return {
    env: {
      ...process.env,
      DISPLAY: display,
      XDG_DATA_HOME: join(home, 'data'),
      XDG_CACHE_HOME: join(home, 'cache'),
      XDG_CONFIG_HOME: join(home, 'config'),
      XDG_RUNTIME_DIR: join(home, 'runtime'),
      ...extra,
    },
    cleanup: () => rmSync(home, { recursive: true, force: true }),
  };
}

/**
 * Runs `main` inside one D-Bus session of its own, as on a desktop: the
 * script starts itself again under dbus-run-session.
 * @param {() => Promise<void>} main
 * @param {string} name how failures are announced
 */
export function runInSession(main, name) {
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
    return;
  }
  // Standard error carries the session's noise; failures are told here.
  main().catch((error) => {
    console.log(`${name} benchmark failed: ${error.stack ?? error.message}`);
    process.exit(1);
  });
}

/** The first visible window matching xdotool's search words, waiting for it. */
export function findWindow(env, ...search) {
  const out = execFileSync('xdotool', ['search', '--sync', '--onlyvisible', ...search], {
    env,
    timeout: 30000,
  });
  return String(out).trim().split('\n')[0];
}

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export function median(values) {
  return percentile(values, 50);
}

/** The p-th percentile (nearest rank) of the values. */
export function percentile(values, p) {
  if (values.length === 0) return NaN;
  const sorted = [...values].sort((a, b) => a - b);
  const rank = Math.ceil((p / 100) * sorted.length);
  return sorted[Math.min(sorted.length, Math.max(1, rank)) - 1];
}

function childrenOf() {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const parent = Number(stat.slice(stat.lastIndexOf(')') + 2).split(' ')[1]);
      if (!parents.has(parent)) parents.set(parent, []);
      parents.get(parent).push(Number(name));
    } catch {
      // the process ended meanwhile
    }
  }
  return parents;
}

/** The process and all its descendants. */
export function processTree(pid) {
  const children = childrenOf();
  const tree = [pid];
  for (let i = 0; i < tree.length; i++) tree.push(...(children.get(tree[i]) ?? []));
  return tree;
}

const TICKS_PER_SECOND = Number(execFileSync('getconf', ['CLK_TCK'])) || 100;

/**
 * CPU time used so far by each process of the tree, in ms, by name.
 * @returns {Map<number, {name: string, ms: number}>}
 */
export function treeCpu(pid) {
  const result = new Map();
  for (const member of processTree(pid)) {
    try {
      const stat = readFileSync(`/proc/${member}/stat`, 'utf8');
      const name = stat.slice(stat.indexOf('(') + 1, stat.lastIndexOf(')'));
      const fields = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      const ticks = Number(fields[11]) + Number(fields[12]); // utime, stime
      result.set(member, { name, ms: (ticks * 1000) / TICKS_PER_SECOND });
    } catch {
      // the process ended meanwhile
    }
  }
  return result;
}
