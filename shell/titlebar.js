// The title bar's buttons and the mode drawer's entries.
import { App } from './app.js';
import { toggleCompact } from './compact.js';
import { closeDrawer, toggleDrawer } from './drawer.js';
import { setMode } from './navigation.js';
import { Native } from './native.js';
import { setKeepOnTop } from './pin.js';
import { syncSettingsUI } from './settings-sync.js';
import { applyTheme, resolvedTheme } from './theme.js';

function togglePin() {
  setKeepOnTop(!App.S.ontop);
  syncSettingsUI();
  App.toast(App.t(App.S.ontop ? 'pin' : 'unpin'));
}

/** Switches to the other theme; "auto" thereby becomes an explicit choice. */
function toggleTheme() {
  App.S.theme = resolvedTheme() === 'dark' ? 'light' : 'dark';
  App.save();
  applyTheme();
  syncSettingsUI();
}

const WINDOW_BUTTONS = { minBtn: 'minimize', maxBtn: 'toggle_maximize', closeBtn: 'close' };

function onClick(id, handler) {
  document.getElementById(id)?.addEventListener('click', handler);
}

// The history button stays unwired: the side panel is always docked.
export function wireTitleBar() {
  onClick('menuBtn', toggleDrawer);
  onClick('scrim', closeDrawer);
  for (const button of document.querySelectorAll('#drawer [data-mode]')) {
    button.addEventListener('click', () => setMode(button.dataset.mode));
  }
  onClick('themeBtn', toggleTheme);
  onClick('pinBtn', togglePin);
  onClick('compactBtn', toggleCompact);
  for (const [id, operation] of Object.entries(WINDOW_BUTTONS)) {
    onClick(id, () => Native.call(operation));
  }
}
