// The page's adapter to its host window, through the script bridge the host
// injects as `tallyraHost` (docs/bridge.md). In a plain browser the bridge is
// absent: window operations do nothing and commands answer nothing.
import { App } from './app.js';

export const BASE_W = 700;
export const BASE_H = 700;
// The base size is also every mode's minimum; the compact window has its own.
const MIN_SIZE = Object.freeze({ width: BASE_W, height: BASE_H });
const COMPACT_MIN_SIZE = Object.freeze({ width: 260, height: 400 });
const SCREEN_MARGIN = 24;
const UNREPORTED_SCREEN = 9999;
const SETTLE_MS = 450;

let settleTimer = 0;

function bridge() {
  return globalThis.tallyraHost ?? null;
}

function hostWindow() {
  return bridge()?.window ?? null;
}

/** A window operation whose result is needed; rejects when it fails. */
async function request(operation, args) {
  const win = hostWindow();
  if (!win) throw new Error('no host window');
  return args === undefined ? win.call(operation) : win.call(operation, args);
}

function warn(what, err) {
  console.warn(`host: ${what} failed`, err);
}

/**
 * The minimum for a mode (the base size for each), never larger than the
 * screen: `avail` is the screen's available size in page pixels, `zoom` the
 * factor that turns page pixels into logical ones (the web view's zoom inside
 * the host, else 1).
 */
export function minimumFor(_mode, avail, zoom, compact = false) {
  const screenW = (avail.width || UNREPORTED_SCREEN) * zoom - SCREEN_MARGIN;
  const screenH = (avail.height || UNREPORTED_SCREEN) * zoom - SCREEN_MARGIN;
  const min = compact ? COMPACT_MIN_SIZE : MIN_SIZE;
  return {
    width: Math.round(Math.min(min.width, screenW)),
    height: Math.round(Math.min(min.height, screenH)),
  };
}

/** width × height grown to the minimum, in whole logical pixels. */
function atLeast(width, height, min) {
  return {
    width: Math.round(Math.max(width, min.width)),
    height: Math.round(Math.max(height, min.height)),
  };
}

function restartSettling() {
  clearTimeout(settleTimer);
  settleTimer = setTimeout(() => Native.ensureMinSize(), SETTLE_MS);
}

// A plain browser saves through its own download, as a CSV file in UTF-8.
function download(text, name) {
  const url = URL.createObjectURL(new Blob([text], { type: 'text/csv;charset=utf-8' }));
  const link = document.createElement('a');
  link.href = url;
  link.download = name;
  link.hidden = true;
  document.body.append(link);
  link.click();
  link.remove();
  setTimeout(() => URL.revokeObjectURL(url), 0);
  return 'downloaded';
}

export const Native = {
  /** True inside the host, where window operations reach a real window. */
  inHost() {
    return hostWindow() !== null;
  },

  /** One window operation; a failure is logged and otherwise ignored. */
  async call(operation, args) {
    if (!hostWindow()) return;
    try {
      await request(operation, args);
    } catch (err) {
      warn(operation, err);
    }
  },

  /** A host command's answer, or null when there is no host or it fails. */
  async invoke(command, args) {
    const host = bridge();
    if (!host?.invoke) return null;
    try {
      return (await host.invoke(command, args)) ?? null;
    } catch (err) {
      warn(command, err);
      return null;
    }
  },

  /**
   * The clipboard's text. Inside the host the host reads it, in whichever
   * text form the program that copied offers; a plain browser reads its own.
   * Rejects when the clipboard cannot be read; no text there reads as ''.
   */
  async readClipboardText() {
    const host = bridge();
    if (!host?.invoke) return navigator.clipboard.readText();
    return (await host.invoke('read_clipboard')) ?? '';
  },

  /**
   * Writes text to a file the person picks in the host's save dialog, with
   * `name` suggested; the page never learns where it went. In a plain
   * browser the text is offered as a download. Resolves to "saved",
   * "cancelled", "downloaded" (no host to confirm) or "error".
   * @param {string} text
   * @param {string} name
   */
  async saveTextFile(text, name) {
    const host = bridge();
    if (!host?.invoke) return download(text, name);
    try {
      const outcome = await host.invoke('save_text_file', { text, name });
      return outcome === 'saved' || outcome === 'cancelled' ? outcome : 'error';
    } catch (err) {
      warn('save_text_file', err);
      return 'error';
    }
  },

  minLogical() {
    const screen = globalThis.screen ?? {};
    const avail = { width: screen.availWidth, height: screen.availHeight };
    return minimumFor(App.S.mode, avail, Native.inHost() ? App.scale : 1, App.S.compact);
  },

  /** The window's inner size in logical pixels, or null when unknown. */
  async logicalSize() {
    if (!Native.inHost()) {
      return { width: innerWidth * App.scale, height: innerHeight * App.scale };
    }
    try {
      const [inner, factor] = await Promise.all([request('inner_size'), request('scale_factor')]);
      const width = inner?.width / factor;
      const height = inner?.height / factor;
      return Number.isFinite(width) && Number.isFinite(height) ? { width, height } : null;
    } catch (err) {
      warn('inner_size', err);
      return null;
    }
  },

  /** Sizes the window (never below the minimum) and fits it to its monitor. */
  async setLogicalSize(w, h) {
    if (!Native.inHost()) return;
    try {
      if (await request('is_maximized')) await request('unmaximize');
      const min = Native.minLogical();
      await request('set_min_size', min);
      await request('set_size', atLeast(w, h, min));
      await Native.fit();
    } catch (err) {
      warn('resize', err);
    }
  },

  /** Applies the current minimum and grows a window that is smaller. */
  async ensureMinSize() {
    if (!Native.inHost()) return;
    try {
      const min = Native.minLogical();
      await request('set_min_size', min);
      if (await request('is_maximized')) return;
      const size = await Native.logicalSize();
      if (size && (size.width < min.width - 1 || size.height < min.height - 1)) {
        await request('set_size', atLeast(size.width, size.height, min));
      }
      await Native.fit();
    } catch (err) {
      warn('minimum size', err);
    }
  },

  async fit() {
    await Native.invoke('fit_to_monitor');
  },

  /**
   * Shrinks the window to the compact size (logical pixels) or brings back
   * the full one; the host keeps the top-right corner. The minimum is lowered
   * before the window shrinks and raised after it has grown.
   */
  async setCompact(on, size) {
    if (!Native.inHost()) return;
    try {
      if (on) {
        await request('set_min_size', Native.minLogical());
        await bridge().invoke('set_compact', { on, width: size.width, height: size.height });
      } else {
        await bridge().invoke('set_compact', { on });
        await request('set_min_size', Native.minLogical());
      }
    } catch (err) {
      warn('compact window', err);
    }
  },

  /** Once the window rests after moves or scale changes, re-check its size. */
  watchSettling() {
    const win = hostWindow();
    if (typeof win?.on !== 'function') return;
    for (const event of ['moved', 'scale-changed']) {
      try {
        win.on(event, restartSettling);
      } catch (err) {
        warn(`listening to ${event}`, err);
      }
    }
  },
};
