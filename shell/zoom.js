// Page zoom: applied by the web view inside the host, by the page itself in
// a plain browser; chosen as a size preset or stepped with the keyboard.
import { App } from './app.js';
import { BASE_H, BASE_W, Native } from './native.js';
import { syncSettingsUI } from './settings-sync.js';
import { SIZES, nextZoom, presetOf } from './zoom-steps.js';

let zoomQueue = Promise.resolve();

export function applyScale() {
  const root = document.documentElement;
  const inHost = Native.inHost();
  App.cssZoom = inHost ? 1 : App.scale;
  root.style.zoom = inHost ? '' : String(App.scale);
  root.style.setProperty('--z', String(App.cssZoom));
  if (inHost) Native.call('set_zoom', { factor: App.scale });
}

/** A size preset: its zoom, and the window back to its base size. */
export function setSizePreset(key) {
  App.S.size = key;
  App.scale = App.S.scale = SIZES[key] ?? 1;
  App.save();
  applyScale();
  Native.setLogicalSize(BASE_W, BASE_H);
  syncSettingsUI();
  App.emit('zoom');
}

async function zoomStep(delta) {
  const before = App.scale;
  const factor = nextZoom(before, delta);
  if (factor === before) return;
  const size = await Native.logicalSize();
  App.scale = App.S.scale = factor;
  App.S.size = presetOf(factor);
  App.save();
  applyScale();
  // The window grows with the zoom, so the page keeps its size in page pixels.
  if (size) Native.setLogicalSize((size.width * factor) / before, (size.height * factor) / before);
  App.toast(`${Math.round(factor * 100)}%`);
  syncSettingsUI();
  App.emit('zoom');
}

/** Keyboard zoom by ±0.1, or back to 1 for 0. Steps run one after another. */
export function zoomBy(delta) {
  zoomQueue = zoomQueue
    .then(() => zoomStep(delta))
    .catch((err) => console.warn('zoom failed', err));
  return zoomQueue;
}
