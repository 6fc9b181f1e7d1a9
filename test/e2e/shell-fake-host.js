// A stand-in for the host's script bridge (docs/bridge.md), injected before
// any page script runs. It records every call in window.__host.calls and can
// fire window events through window.__host.emit(event, payload).

export async function installFakeHost(page, options = {}) {
  const opts = {
    installerLanguage: null,
    inner: { width: 700, height: 700 },
    factor: 1,
    maximized: false,
    commands: {},
    ...options,
  };
  await page.addInitScript((o) => {
    const calls = [];
    const listeners = {};
    const answers = { is_maximized: o.maximized, inner_size: o.inner, scale_factor: o.factor };
    window.__host = {
      calls,
      // answers to commands by name; "throw" makes the command fail
      commands: { ...o.commands },
      emit(event, payload) {
        for (const listener of listeners[event] ?? []) listener(payload);
      },
    };
    window.tallyraHost = {
      async invoke(name, args) {
        calls.push({ kind: 'command', name, args });
        if (Object.hasOwn(window.__host.commands, name)) {
          const answer = window.__host.commands[name];
          if (answer === 'throw') throw new Error(`${name} failed`);
          return answer;
        }
        return name === 'installer_language' ? o.installerLanguage : null;
      },
      window: {
        async call(name, args) {
          calls.push({ kind: 'window', name, args });
          return answers[name] ?? null;
        },
        on(event, listener) {
          (listeners[event] ??= []).push(listener);
        },
      },
    };
  }, opts);
}

/** The names of the host calls so far, in order. */
export function hostCalls(page) {
  return page.evaluate(() => window.__host.calls.map((call) => call.name));
}

/** The recorded calls of one name, with their arguments. */
export function callsOf(page, name) {
  return page.evaluate(
    (n) => window.__host.calls.filter((call) => call.name === n).map((call) => call.args ?? null),
    name,
  );
}

export function clearHostCalls(page) {
  return page.evaluate(() => {
    window.__host.calls.length = 0;
  });
}

/** Collects uncaught page errors; a test asserts the list stays empty. */
export function collectErrors(page) {
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  return errors;
}

/** Records every "mode" notification from the start of the page on. */
export async function recordModeEvents(page) {
  await page.addInitScript(() => {
    window.__modes = [];
    document.addEventListener('DOMContentLoaded', () => {
      App.on('mode', (mode) => window.__modes.push(mode));
    });
  });
}
