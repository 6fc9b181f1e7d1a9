// Entry of the page's shell script: completes and publishes `App`, follows the
// system theme, and starts the page once the document is parsed, after the
// tools and the plotter have registered their listeners.
import { App } from './app.js';
import { carryTo, carryToCalculator, onCarry } from './carry.js';
import { closeDrawer, openDrawer } from './drawer.js';
import { applyFeedback, applyLang } from './language.js';
import { setMode } from './navigation.js';
import { Native } from './native.js';
import { setSideTab } from './side-panel.js';
import { init } from './startup.js';
import { installTestHooks } from './test-hooks.js';
import { applyTheme, resolvedTheme, watchSystemTheme } from './theme.js';
import { applyScale, setSizePreset, zoomBy } from './zoom.js';

Object.assign(App, {
  Native,
  setMode,
  resolvedTheme,
  applyTheme,
  applyScale,
  setSizePreset,
  zoomBy,
  applyLang,
  applyFeedback,
  openDrawer,
  closeDrawer,
  setSideTab,
  onCarry,
  carryTo,
  carryToCalculator,
});
globalThis.App = App;

// The end-to-end tests' way into the calculator record, in their build only.
if (TEST_HOOKS) installTestHooks();

watchSystemTheme();

if (document.readyState === 'loading') {
  document.addEventListener('DOMContentLoaded', init, { once: true });
} else {
  init();
}
