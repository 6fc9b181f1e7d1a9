// Drives the real program (the test build in its automation mode) through
// Debian's WebKitWebDriver. Every launch gets a virtual display of its own
// and private XDG data, cache, config and runtime folders, so tests never
// touch the user's data and parallel checkouts never meet.
import { execFile, spawn } from 'node:child_process';
import { mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync } from 'node:fs';
import { createServer } from 'node:net';
import { tmpdir } from 'node:os';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { promisify } from 'node:util';
import { Builder, By } from 'selenium-webdriver';

const root = fileURLToPath(new URL('../..', import.meta.url));
// TALLYRA_HOST_BUILD names another build folder, so that two builds of the
// host can be tested side by side.
const hostBuild = process.env.TALLYRA_HOST_BUILD ?? join(root, 'build', 'host');
export const PROGRAM = join(hostBuild, 'tallyra-test-build');
export const SHIPPED_PROGRAM = join(hostBuild, 'tallyra');
const ERROR_RECORDER = fileURLToPath(new URL('fixtures/page-errors.js', import.meta.url));
const run = promisify(execFile);

export const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

/** Milliseconds on the monotonic clock, the clock of the program's timeline. */
export const monotonicMs = () => Number(process.hrtime.bigint()) / 1e6;

/**
 * A private home for one test: XDG folders that survive restarts of the
 * program within the test. `dispose` removes them.
 */
export function createFolders() {
  const base = mkdtempSync(join(tmpdir(), 'tallyra-webkit-'));
  const folders = { base };
  for (const name of ['data', 'cache', 'config', 'runtime']) {
    folders[name] = join(base, name);
    mkdirSync(folders[name], { mode: 0o700 });
  }
  // Retries: a process that has just ended may still have files on its way
  // out of the kernel's view of the folder.
  folders.dispose = () =>
    rmSync(base, { recursive: true, force: true, maxRetries: 10, retryDelay: 100 });
  return folders;
}

/** Parent of every process that is alive (not a zombie), from /proc. */
function livingParents() {
  const parents = new Map();
  for (const name of readdirSync('/proc')) {
    if (!/^\d+$/.test(name)) continue;
    try {
      // The command name may hold spaces and brackets: the fields that
      // follow come after the last ")".
      const stat = readFileSync(`/proc/${name}/stat`, 'utf8');
      const [state, parent] = stat.slice(stat.lastIndexOf(')') + 2).split(' ');
      if (state !== 'Z') parents.set(Number(name), Number(parent));
    } catch {
      // ended while being read
    }
  }
  return parents;
}

/** The living processes below `pid`: the program, its web and network processes. */
function descendantsOf(pid) {
  const parents = livingParents();
  const found = new Set([pid]);
  for (let grew = true; grew;) {
    grew = false;
    for (const [child, parent] of parents) {
      if (found.has(parent) && !found.has(child)) {
        found.add(child);
        grew = true;
      }
    }
  }
  found.delete(pid);
  return found;
}

/** Waits until none of `pids` is alive; false if some still are at the deadline. */
async function allEnded(pids, timeoutMs) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const parents = livingParents();
    if (![...pids].some((pid) => parents.has(pid))) return true;
    if (Date.now() > deadline) return false;
    await sleep(25);
  }
}

/**
 * Ends the given processes: after `patienceMs` for them to end by
 * themselves, TERM, then KILL.
 */
async function endProcesses(pids, patienceMs) {
  if (await allEnded(pids, patienceMs)) return;
  for (const signal of ['SIGTERM', 'SIGKILL']) {
    for (const pid of pids) {
      try {
        process.kill(pid, signal);
      } catch {
        // already gone
      }
    }
    if (await allEnded(pids, 10_000)) return;
  }
  throw new Error(`processes ${[...pids].join(', ')} would not end`);
}

/** Kills a child of the test and waits for it to be gone. */
function killChild(child) {
  if (child.exitCode !== null || child.signalCode !== null) return Promise.resolve();
  const ended = new Promise((resolve) => child.once('exit', resolve));
  child.kill('SIGKILL');
  return ended;
}

/** Writes a GSettings key file that states the desktop's colour scheme. */
export function setDesktopColourScheme(folders, scheme) {
  const dir = join(folders.config, 'glib-2.0', 'settings');
  mkdirSync(dir, { recursive: true });
  writeFileSync(join(dir, 'keyfile'), `[org/gnome/desktop/interface]\ncolor-scheme='${scheme}'\n`);
}

function freePort() {
  return new Promise((resolve, reject) => {
    const server = createServer();
    server.once('error', reject);
    server.listen(0, '127.0.0.1', () => {
      const { port } = server.address();
      server.close(() => resolve(port));
    });
  });
}

/**
 * A virtual display of its own: its own screen, focus and clipboard. It does
 * not reset when its last client leaves, so a tool connecting meanwhile
 * (xdotool, xclip) always finds it.
 */
function startDisplay() {
  const xvfb = spawn(
    'Xvfb',
    ['-displayfd', '3', '-screen', '0', '1280x1024x24', '-noreset', '-nolisten', 'tcp'],
    { stdio: ['ignore', 'ignore', 'ignore', 'pipe'] },
  );
  return new Promise((resolve, reject) => {
    xvfb.stdio[3].once('data', (data) => resolve({ xvfb, display: `:${String(data).trim()}` }));
    xvfb.once('exit', () => reject(new Error('Xvfb did not start')));
  });
}

async function waitForDriver(url, process, deadline) {
  while (Date.now() < deadline) {
    if (process.exitCode !== null) throw new Error('WebKitWebDriver ended');
    try {
      const response = await fetch(`${url}/status`);
      if (response.ok) return;
    } catch {
      // not listening yet
    }
    await sleep(50);
  }
  throw new Error('WebKitWebDriver did not start');
}

/**
 * Starts the program and a WebDriver session on it.
 * @param {object} [options]
 * @param {ReturnType<typeof createFolders>} [options.folders] reused across restarts
 * @param {Record<string, string>} [options.env] more environment for the program
 * @param {string} [options.program] the executable (the test build unless given)
 * @param {(context: {display: string, env: object}) => void} [options.beforeSession]
 *   runs once the display exists, before the program starts
 */
export async function launch(options = {}) {
  const folders = options.folders ?? createFolders();
  const ownsFolders = !options.folders;
  const { xvfb, display } = await startDisplay();
  const env = {
    ...process.env,
    DISPLAY: display,
    XDG_DATA_HOME: folders.data,
    XDG_CACHE_HOME: folders.cache,
    XDG_CONFIG_HOME: folders.config,
    XDG_RUNTIME_DIR: folders.runtime,
    GSETTINGS_BACKEND: 'keyfile',
    // No accessibility bus: nothing here reads it, and starting one per
    // launch costs time on a loaded machine.
    NO_AT_BRIDGE: '1',
    TALLYRA_TEST_SCRIPT: ERROR_RECORDER,
    ...options.env,
  };
  delete env.WAYLAND_DISPLAY;
  const port = await freePort();
  const url = `http://127.0.0.1:${port}`;
  const driverProcess = spawn('WebKitWebDriver', [`--port=${port}`], {
    env,
    stdio: ['ignore', 'pipe', 'pipe'],
  });
  let output = '';
  driverProcess.stdout.on('data', (data) => (output += data));
  driverProcess.stderr.on('data', (data) => (output += data));

  // The processes of the program once it runs: a program that ends by
  // itself leaves its helpers to the system, out of the driver's tree.
  let started = new Set();
  const app = {
    folders,
    display,
    env,
    /** What the program and the driver printed so far. */
    output: () => output,
    driver: null,
    /**
     * Ends the session (the program closes its window) and everything else,
     * and waits until every process that could still write into the
     * folders is gone before removing them.
     */
    async quit() {
      const tree = new Set([...started, ...descendantsOf(driverProcess.pid)]);
      // Without a session, nothing asks the program to end.
      const asked = await app.driver?.quit().then(
        () => true,
        () => false,
      );
      for (const pid of descendantsOf(driverProcess.pid)) tree.add(pid);
      await endProcesses(tree, asked ? 10_000 : 0);
      await killChild(driverProcess);
      await killChild(xvfb);
      if (ownsFolders) folders.dispose();
    },
  };
  try {
    await waitForDriver(url, driverProcess, Date.now() + 20_000);
    options.beforeSession?.({ display, env });
    app.driver = await new Builder()
      .disableEnvironmentOverrides()
      .usingServer(url)
      .withCapabilities({
        browserName: 'Tallyra',
        'webkitgtk:browserOptions': {
          binary: options.program ?? PROGRAM,
          args: ['--automation'],
        },
      })
      .build();
    // Generous: on a machine kept busy by other work a start can take long.
    await app.driver.wait(() => pageReady(app.driver), 90_000, 'the page never became ready');
    started = descendantsOf(driverProcess.pid);
  } catch (error) {
    await app.quit();
    error.message += `\n--- program output\n${output}`;
    throw error;
  }
  return app;
}

/** True once the page has run its start-up and asked to be shown. */
function pageReady(driver) {
  return driver.executeScript(
    "return document.readyState === 'complete' && !document.documentElement.classList.contains('preload')",
  );
}

/** The errors the page raised so far (uncaught errors, rejections, refused resources). */
export function pageErrors(driver) {
  return driver.executeScript('return window.__pageErrors ?? ["no error recorder"]');
}

/** Runs a bridge call in the page; resolves to { value } or { error }. */
export function bridge(driver, kind, name, args) {
  return driver.executeAsyncScript(
    `const [kind, name, args, done] = arguments;
     const host = window.tallyraHost;
     const call = kind === 'command' ? host.invoke(name, args) : host.window.call(name, args);
     call.then((value) => done({ value }), (error) => done({ error: String(error.message) }));`,
    kind,
    name,
    args ?? null,
  );
}

/** The display's expression and result lines, without spaces. */
export async function displayText(driver) {
  return driver.executeScript(
    `const text = (id) => document.getElementById(id).textContent.replace(/\\s+/g, '');
     return { expr: text('expr'), result: text('result') };`,
  );
}

/** Runs xdotool on the program's display (anything with its `env`). */
export async function xdotool(app, ...args) {
  const { stdout } = await run('xdotool', args, { env: app.env });
  return stdout.trim();
}

/** The X window id of the program's visible window, once there is one. */
export async function windowId(app, timeoutMs = 20_000) {
  const deadline = Date.now() + timeoutMs;
  while (Date.now() < deadline) {
    const found = await xdotool(app, 'search', '--onlyvisible', '--name', '^Tallyra$').catch(
      () => '',
    );
    if (found) return found.split('\n')[0];
    await sleep(25);
  }
  throw new Error('the window never showed');
}

/** The window's geometry on the X display. */
export async function geometry(app) {
  const id = await windowId(app);
  const text = await xdotool(app, 'getwindowgeometry', '--shell', id);
  const values = Object.fromEntries(text.split('\n').map((line) => line.split('=')));
  return { x: +values.X, y: +values.Y, width: +values.WIDTH, height: +values.HEIGHT };
}

/** Waits until `check` returns a truthy value; returns that value. */
export async function until(check, what, timeoutMs = 10_000) {
  const deadline = Date.now() + timeoutMs;
  for (;;) {
    const value = await check();
    if (value) return value;
    if (Date.now() > deadline) throw new Error(`timed out waiting for ${what}`);
    await sleep(50);
  }
}

/** Opens the drawer by its button and waits until it has stopped sliding in. */
export async function openDrawer(driver) {
  await driver.findElement(By.id('menuBtn')).click();
  await until(
    () =>
      driver.executeScript(
        "const drawer = document.getElementById('drawer'); return !drawer.inert && drawer.getAnimations().length === 0",
      ),
    'the drawer to open and stop sliding',
  );
}
