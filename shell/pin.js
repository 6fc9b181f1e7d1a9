// Keep-on-top: the setting, the window's state and the title bar's pin button.
import { App } from './app.js';
import { setCompact } from './compact.js';
import { Native } from './native.js';

/**
 * Keeps the window above other windows, or stops doing so, and saves it.
 * @param {boolean} on
 */
export function setKeepOnTop(on) {
  App.S.ontop = on;
  App.save();
  Native.call('set_always_on_top', { on });
  // The compact window exists only on top.
  if (!on) setCompact(false);
}

/** The pin button shows whether the window is kept on top. */
export function syncPinButton() {
  const pin = document.getElementById('pinBtn');
  if (!pin) return;
  const on = Boolean(App.S.ontop);
  const key = on ? 'unpin' : 'pin';
  pin.classList.toggle('on', on);
  pin.setAttribute('aria-pressed', String(on));
  pin.dataset.i18nTitle = key;
  pin.title = App.t(key);
  pin.setAttribute('aria-label', pin.title);
}
