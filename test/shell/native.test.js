import { afterEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { App } from '../../shell/app.js';
import { Native, minimumFor } from '../../shell/native.js';

/** A host window that records every call and answers like a real one. */
function fakeHost({ inner = { width: 700, height: 700 }, factor = 1, maximized = false } = {}) {
  const calls = [];
  const listeners = {};
  const answers = {
    is_maximized: () => maximized,
    inner_size: () => inner,
    scale_factor: () => factor,
  };
  globalThis.tallyraHost = {
    invoke: async (command) => {
      calls.push([command]);
      return null;
    },
    window: {
      call: async (operation, args) => {
        calls.push(args === undefined ? [operation] : [operation, args]);
        if (operation === 'refused') throw new Error('not granted');
        return answers[operation]?.() ?? null;
      },
      on: (event, listener) => {
        (listeners[event] ??= []).push(listener);
      },
    },
  };
  return { calls, listeners };
}

afterEach(() => {
  delete globalThis.tallyraHost;
  delete globalThis.screen;
  App.S.mode = 'standard';
  App.scale = 1;
});

test('the minimum never exceeds the screen less 24 pixels', () => {
  const cases = [
    [{ width: 680, height: 650 }, 1, { width: 656, height: 626 }],
    [{ width: 1920, height: 1040 }, 1, { width: 700, height: 700 }],
    [{}, 1, { width: 700, height: 700 }],
    [{ width: 600, height: 600 }, 1.15, { width: 666, height: 666 }],
    [{ width: 500.4, height: 0 }, 1, { width: 476, height: 700 }],
  ];
  for (const [avail, zoom, expected] of cases) {
    assert.deepEqual(minimumFor('standard', avail, zoom), expected, JSON.stringify(avail));
  }
  assert.deepEqual(minimumFor('graph', { width: 680, height: 650 }, 1), {
    width: 656,
    height: 626,
  });
});

test('minLogical reads the screen, zoomed only inside the host', () => {
  globalThis.screen = { availWidth: 600, availHeight: 560 };
  App.scale = 1.1;
  assert.deepEqual(Native.minLogical(), { width: 576, height: 536 });
  fakeHost();
  assert.deepEqual(Native.minLogical(), { width: 636, height: 592 });
});

test('without a host every window operation is a silent no-op', async () => {
  assert.equal(Native.inHost(), false);
  assert.equal(await Native.invoke('installer_language'), null);
  await Native.call('minimize');
  await Native.setLogicalSize(900, 900);
  await Native.ensureMinSize();
});

test('ensureMinSize grows a small window and always fits it', async () => {
  const { calls } = fakeHost({ inner: { width: 1200, height: 900 }, factor: 2 });
  await Native.ensureMinSize();
  assert.deepEqual(calls, [
    ['set_min_size', { width: 700, height: 700 }],
    ['is_maximized'],
    ['inner_size'],
    ['scale_factor'],
    ['set_size', { width: 700, height: 700 }],
    ['fit_to_monitor'],
  ]);
});

test('ensureMinSize leaves a large enough window and stops when maximized', async () => {
  let host = fakeHost({ inner: { width: 699.5, height: 800 } });
  await Native.ensureMinSize();
  assert.ok(!host.calls.some(([op]) => op === 'set_size'));
  assert.deepEqual(host.calls.at(-1), ['fit_to_monitor']);

  host = fakeHost({ maximized: true });
  await Native.ensureMinSize();
  assert.deepEqual(host.calls, [['set_min_size', { width: 700, height: 700 }], ['is_maximized']]);
});

test('setLogicalSize restores, applies the minimum, sizes and fits', async () => {
  const { calls } = fakeHost({ maximized: true });
  await Native.setLogicalSize(650.4, 910.6);
  assert.deepEqual(calls, [
    ['is_maximized'],
    ['unmaximize'],
    ['set_min_size', { width: 700, height: 700 }],
    ['set_size', { width: 700, height: 911 }],
    ['fit_to_monitor'],
  ]);
});

test('a failing operation is logged and ends the sizing', async (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  const { calls } = fakeHost();
  globalThis.tallyraHost.window.call = async (operation) => {
    calls.push([operation]);
    throw new Error('refused');
  };
  await Native.ensureMinSize();
  await Native.call('set_theme', { theme: 'dark' });
  assert.deepEqual(calls, [['set_min_size'], ['set_theme']]);
  assert.equal(warn.mock.callCount(), 2);
});

test('the logical size divides the physical one by the scale factor', async () => {
  fakeHost({ inner: { width: 1500, height: 1200 }, factor: 1.5 });
  assert.deepEqual(await Native.logicalSize(), { width: 1000, height: 800 });
  fakeHost({ inner: null });
  assert.equal(await Native.logicalSize(), null);
});

test('the clipboard is read through the host inside it, else through the browser', async (t) => {
  const browser = t.mock.fn(async () => 'from the browser');
  const before = Object.getOwnPropertyDescriptor(globalThis, 'navigator');
  Object.defineProperty(globalThis, 'navigator', {
    value: { clipboard: { readText: browser } },
    configurable: true,
  });
  t.after(() => {
    if (before) Object.defineProperty(globalThis, 'navigator', before);
    else delete globalThis.navigator;
  });
  assert.equal(await Native.readClipboardText(), 'from the browser');

  const { calls } = fakeHost();
  const cases = [
    ['from the host', 'from the host'],
    [null, ''], // the clipboard holds no text
  ];
  for (const [answer, text] of cases) {
    globalThis.tallyraHost.invoke = async (command) => {
      calls.push([command]);
      return answer;
    };
    assert.equal(await Native.readClipboardText(), text);
  }
  globalThis.tallyraHost.invoke = async () => {
    throw new Error('bridge call from outside the page');
  };
  await assert.rejects(Native.readClipboardText(), /outside the page/);
  assert.deepEqual(calls, [['read_clipboard'], ['read_clipboard']]);
  assert.equal(browser.mock.callCount(), 1);
});
