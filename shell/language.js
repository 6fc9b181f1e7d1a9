// Applying the language and the feedback settings to the whole page.
import { App } from './app.js';
import { showModeName } from './navigation.js';
import { fillDigitsChoices, syncSettingsUI } from './settings-sync.js';
import { setSideTab } from './side-panel.js';

/** Every text of the page in the `lang` setting's language; emits "lang", on which the views redraw. */
export function applyLang() {
  I18n.set(App.S.lang);
  I18n.apply(document);
  showModeName(App.S.mode);
  fillDigitsChoices();
  setSideTab(App.S.sideTab);
  syncSettingsUI();
  App.emit('lang');
}

function volumeShare(volume) {
  return Math.min(1, Math.max(0, volume / 100));
}

/** Hands the sound, volume and ripple settings to the button feedback. */
export function applyFeedback() {
  Feedback.cfg.sound = Boolean(App.S.sound);
  Feedback.cfg.volume = volumeShare(App.S.volume);
  Feedback.cfg.ripple = Boolean(App.S.ripple);
}
