// The bridge's window operations against the real window on a virtual
// display (no window manager: what needs one, such as maximizing, is left
// out), and the drag region of the page's title bar.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { Key } from 'selenium-webdriver';
import { bridge, geometry, launch, pageErrors, until, windowId, xdotool } from './harness.js';

const run = promisify(execFile);

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

const call = (name, args) => bridge(app.driver, 'window', name, args);

/** Window events the page received through tallyraHost.window.on. */
async function recordEvents() {
  await app.driver.executeScript(`
    window.__events = [];
    for (const name of ['moved', 'resized']) {
      tallyraHost.window.on(name, (payload) => window.__events.push({ name, ...payload }));
    }`);
  return () => app.driver.executeScript('return window.__events');
}

test('queries answer from the real window', async () => {
  const { x, y } = await geometry(app);
  const answers = {};
  for (const name of ['title', 'is_visible', 'is_decorated', 'scale_factor', 'outer_position']) {
    answers[name] = (await call(name)).value;
  }
  assert.deepEqual(answers, {
    title: 'Tallyra',
    is_visible: true,
    is_decorated: false,
    scale_factor: 1,
    outer_position: { x, y },
  });
  const monitor = (await call('current_monitor')).value;
  assert.deepEqual(monitor.size, { width: 1280, height: 1024 });
  assert.equal((await call('monitors')).value.length, 1);

  await call('set_focus');
  assert.equal((await call('is_focused')).value, true);
});

/**
 * Waits until the window and GTK's own idea of it both have this size: the X
 * server may take a size before the program has seen it.
 */
async function sized(width, height) {
  await until(async () => {
    const now = await geometry(app);
    return now.width === width && now.height === height;
  }, `the window at ${width} × ${height}`);
  await until(async () => {
    const inner = (await call('inner_size')).value;
    return inner.width === width && inner.height === height;
  }, `the program to see ${width} × ${height}`);
}

/** Back to the start-up size, for the test that comes next. */
async function restoreSize() {
  await call('set_min_size', { width: 700, height: 700 });
  await call('set_size', { width: 700, height: 700 });
  await sized(700, 700);
}

test('set_size, set_min_size and the resized event reach the window', async () => {
  const events = await recordEvents();
  assert.deepEqual(await call('set_size', { width: 800, height: 720 }), { value: null });
  await sized(800, 720);
  await until(
    async () => (await events()).some((e) => e.name === 'resized' && e.width === 800),
    'the resized event',
  );

  await call('set_min_size', { width: 760, height: 740 });
  const { stdout } = await run('xprop', ['-id', await windowId(app), 'WM_NORMAL_HINTS'], {
    env: app.env,
  });
  assert.match(stdout, /minimum size: 760 by 740/);
  await restoreSize();
});

test('refused operations leave the window alone', async () => {
  const before = await geometry(app);
  assert.deepEqual(await call('set_position', { x: 0, y: 0 }), {
    error: 'window operation not granted to the page: set_position',
  });
  assert.deepEqual(await call('hide'), { error: 'unknown window operation: hide' });
  assert.match((await call('set_size', { width: 'wide' })).error, /^bad argument/);
  // The X server handles requests in order: once a granted change sent
  // after the refused calls has landed, anything they had sent would have.
  await call('set_size', { width: 710, height: 700 });
  await sized(710, 700);
  const after = await geometry(app);
  assert.deepEqual({ x: after.x, y: after.y }, { x: before.x, y: before.y });
  assert.equal(
    await xdotool(app, 'search', '--onlyvisible', '--name', '^Tallyra$'),
    await windowId(app),
  );
  await restoreSize();
});

test('the keyboard zoom zooms the web view and grows the window with it', async () => {
  const { driver } = app;
  await sized(700, 700);
  await driver.actions().keyDown(Key.CONTROL).sendKeys('=').keyUp(Key.CONTROL).perform();
  await sized(770, 770);
  const zoomed = () =>
    driver.executeScript('return { scale: App.S.scale, width: innerWidth, height: innerHeight }');
  await until(async () => (await zoomed()).width === 700, 'the page to see its zoomed size');
  assert.deepEqual(await zoomed(), { scale: 1.1, width: 700, height: 700 });

  await driver.actions().keyDown(Key.CONTROL).sendKeys('0').keyUp(Key.CONTROL).perform();
  await sized(700, 700);
});

test('dragging the title bar moves the window', async () => {
  const events = await recordEvents();
  const start = await geometry(app);
  // The empty stretch of the title bar, right of the mode name.
  const grab = { x: start.x + 380, y: start.y + 20 };
  await xdotool(app, 'mousemove', '--sync', String(grab.x), String(grab.y));
  await xdotool(app, 'mousedown', '1');
  for (let step = 1; step <= 10; step += 1) {
    await xdotool(app, 'mousemove', '--sync', String(grab.x + step * 8), String(grab.y + step * 6));
  }
  await xdotool(app, 'mouseup', '1');
  const moved = await until(async () => {
    const now = await geometry(app);
    return now.x !== start.x ? now : null;
  }, 'the window to move');
  // The window follows the pointer from where the drag began (a few pixels
  // into the move) to where it was let go.
  const by = { x: moved.x - start.x, y: moved.y - start.y };
  assert.ok(by.x >= 40 && by.x <= 80 && by.y >= 30 && by.y <= 60, `moved by ${by.x}, ${by.y}`);
  await until(
    async () => (await events()).some((e) => e.name === 'moved' && e.x === moved.x),
    'the moved event',
  );
  assert.deepEqual(await pageErrors(app.driver), []);
});
