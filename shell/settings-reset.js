// The reset of all settings. The mode, the history, the memory, the last
// answer, the tools' stored states and the installer's language stay. The
// calculator's own settings go back through its `defaults` action.
import { App } from './app.js';
import { CALC_SETTING_DEFAULTS, act } from '../calculator/index.js';
import { applyFeedback, applyLang } from './language.js';
import { setKeepOnTop } from './pin.js';
import { DEFAULTS } from './settings.js';
import { applyTheme } from './theme.js';
import { applyScale, setSizePreset } from './zoom.js';

export function resetSettings() {
  for (const [key, value] of Object.entries(DEFAULTS)) {
    if (key !== 'mode' && !Object.hasOwn(CALC_SETTING_DEFAULTS, key)) App.S[key] = value;
  }
  act('defaults');
  App.scale = 1;
  App.save();
  applyScale();
  applyTheme();
  applyFeedback();
  applyLang();
  setKeepOnTop(false);
  setSizePreset('m');
}
