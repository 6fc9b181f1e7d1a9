// The script bridge: injected by the host at document start, before any page
// script, in the top frame of the page's own origin. It defines
// window.tallyraHost (contract in docs/bridge.md) and makes elements marked
// with data-drag-region move the window.
(() => {
  if (window.tallyraHost) return;

  // Calls, replies and window events are plain messages (docs/bridge.md), the
  // same over every transport; only how they travel differs.
  const transport = pickTransport();
  if (!transport) return;

  const EVENTS = new Set(['moved', 'resized', 'scale-changed']);
  const listeners = new Map([...EVENTS].map((event) => [event, new Set()]));
  const pending = new Map();
  let lastId = 0;

  // WebKit: a script message handler with reply carries the call and its
  // reply; events arrive as a DOM event the host dispatches. WebView2: web
  // messages both ways.
  function pickTransport() {
    const handler = window.webkit?.messageHandlers?.tallyra;
    if (handler) {
      window.addEventListener('tallyrahost:message', (e) => receive(e.detail));
      return {
        send: (message) =>
          handler
            .postMessage(message)
            .then(receive, (reason) =>
              receive({ id: message.id, ok: false, error: reasonText(reason) }),
            ),
      };
    }
    const webview = window.chrome?.webview;
    if (webview) {
      webview.addEventListener('message', (e) => receive(e.data));
      return { send: (message) => webview.postMessage(message) };
    }
    return null;
  }

  function reasonText(reason) {
    return reason instanceof Error ? reason.message : String(reason);
  }

  // A reply settles the call of its id; an event goes to its listeners.
  // Anything else, or a reply no call waits for, is ignored.
  function receive(message) {
    if (message === null || typeof message !== 'object') return;
    if (message.kind === 'event') {
      for (const listener of listeners.get(message.name) ?? []) {
        try {
          listener(message.args);
        } catch (error) {
          queueMicrotask(() => {
            throw error;
          });
        }
      }
      return;
    }
    const call = pending.get(message.id);
    if (!call) return;
    pending.delete(message.id);
    if (message.ok === true) call.resolve(message.value ?? null);
    else call.reject(new Error(typeof message.error === 'string' ? message.error : 'refused'));
  }

  // Every call is one message with an id of its own; the reply of that id
  // settles its promise, and a refusal arrives as an Error naming the reason.
  function post(kind, name, args) {
    if (typeof name !== 'string') {
      return Promise.reject(new TypeError('a host call needs a name'));
    }
    lastId += 1;
    const message = { id: lastId, kind, name, args: args ?? null };
    return new Promise((resolve, reject) => {
      pending.set(message.id, { resolve, reject });
      try {
        transport.send(message);
      } catch (error) {
        pending.delete(message.id);
        reject(error instanceof Error ? error : new Error(String(error)));
      }
    });
  }

  function on(event, listener) {
    if (!EVENTS.has(event)) throw new TypeError(`unknown window event: ${event}`);
    // Each registration is its own, also of the same function twice.
    const entry = (payload) => listener(payload);
    listeners.get(event).add(entry);
    return () => listeners.get(event).delete(entry);
  }

  Object.defineProperty(window, 'tallyraHost', {
    value: Object.freeze({
      invoke: (command, args) => post('command', command, args),
      window: Object.freeze({
        call: (operation, args) => post('window', operation, args),
        on,
      }),
    }),
  });

  // Drag regions: a press of the primary button followed by a small move
  // starts moving the window; a double click toggles maximized. Waiting for
  // the move keeps clicks and double clicks with the page.
  const DRAG_THRESHOLD = 4;
  const INTERACTIVE = 'button, a, input, select, textarea, [contenteditable]';
  let press = null;

  function inDragRegion(target) {
    if (!(target instanceof Element)) return false;
    const region = target.closest('[data-drag-region]');
    if (!region) return false;
    const control = target.closest(INTERACTIVE);
    return !control || !region.contains(control);
  }

  const ignore = () => {};
  const options = { capture: true, passive: true };

  window.addEventListener(
    'pointerdown',
    (e) => {
      const primary = e.isPrimary && e.button === 0;
      press = primary && inDragRegion(e.target) ? { x: e.screenX, y: e.screenY } : null;
    },
    options,
  );
  window.addEventListener(
    'pointermove',
    (e) => {
      if (!press) return;
      if ((e.buttons & 1) === 0) {
        press = null;
      } else if (Math.hypot(e.screenX - press.x, e.screenY - press.y) >= DRAG_THRESHOLD) {
        press = null;
        post('window', 'start_dragging').catch(ignore);
      }
    },
    options,
  );
  for (const type of ['pointerup', 'pointercancel']) {
    window.addEventListener(type, () => (press = null), options);
  }
  window.addEventListener(
    'dblclick',
    (e) => {
      if (e.button === 0 && inDragRegion(e.target)) {
        post('window', 'toggle_maximize').catch(ignore);
      }
    },
    options,
  );
})();
