// The script bridge: injected by the host at document start, before any page
// script, in the top frame of the page's own origin. It defines
// window.tallyraHost (contract in docs/bridge.md) and makes elements marked
// with data-drag-region move the window.
(() => {
  const channel = window.webkit?.messageHandlers?.tallyra;
  if (!channel || window.tallyraHost) return;

  const EVENT_PREFIX = 'tallyrahost:';
  const EVENTS = new Set(['moved', 'resized', 'scale-changed']);

  // Every call is one message; the host's reply settles its promise, and a
  // refusal arrives as an Error whose message names the reason.
  function post(kind, name, args) {
    if (typeof name !== 'string') {
      return Promise.reject(new TypeError('a host call needs a name'));
    }
    const message = { kind, name, args: args ?? null };
    return channel.postMessage(message).catch((reason) => {
      throw reason instanceof Error ? reason : new Error(String(reason));
    });
  }

  function on(event, listener) {
    if (!EVENTS.has(event)) throw new TypeError(`unknown window event: ${event}`);
    const handler = (e) => listener(e.detail);
    window.addEventListener(EVENT_PREFIX + event, handler);
    return () => window.removeEventListener(EVENT_PREFIX + event, handler);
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
