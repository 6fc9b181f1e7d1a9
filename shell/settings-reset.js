// The reset of all settings. The mode, the history, the memory, the last
// answer, the tools' stored states and the installer's language stay.
import { App } from './app.js';
import { applyFeedback, applyLang } from './language.js';
import { setKeepOnTop } from './pin.js';
import { DEFAULTS } from './settings.js';
import { applyTheme } from './theme.js';
import { applyScale, setSizePreset } from './zoom.js';

export function resetSettings() {
  for (const [key, value] of Object.entries(DEFAULTS)) {
    if (key !== 'mode') App.S[key] = value;
  }
  App.scale = 1;
  App.save();
  applyScale();
  applyTheme();
  applyFeedback();
  applyLang();
  setKeepOnTop(false);
  setSizePreset('m');
}
