// The page globals a tool module reaches at run time, from the real shell
// and engine modules.
import * as Engine from '../../engine/index.js';
import { App } from '../../shell/app.js';
import { DEFAULTS } from '../../shell/settings.js';

globalThis.Engine = Engine;
globalThis.App = App;

/** Runs `check` with the settings overlaid on the defaults, then restores them. */
export function withSettings(settings, check) {
  Object.assign(App.S, DEFAULTS, settings);
  try {
    check();
  } finally {
    Object.assign(App.S, DEFAULTS);
  }
}

export { App };
