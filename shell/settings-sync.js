// Shows the settings in the settings view's controls. Everything that changes
// a setting elsewhere (title bar, keyboard zoom, language) calls
// `syncSettingsUI`, so this module only reads the record and writes controls.
import { App } from './app.js';
import { syncCompactButton } from './compact.js';
import { syncPinButton } from './pin.js';
import { DIGIT_CHOICES } from './settings.js';

/** Segmented control id → the value its highlighted button stands for. */
const SEGMENTS = {
  setTheme: () => App.S.theme,
  setSize: () => App.S.size,
  setDecimal: () => App.S.decimal,
  // the language the string table really uses, after its fallback
  setLang: () => globalThis.I18n?.lang ?? App.S.lang,
};

/** Switch id → its setting. */
export const SWITCHES = Object.freeze({
  setAnim: 'anim',
  setRipple: 'ripple',
  setGlow: 'glow',
  setSound: 'sound',
  setGrouping: 'grouping',
  setOnTop: 'ontop',
});

function mark(button, on) {
  button.classList.toggle('on', on);
  button.setAttribute('aria-pressed', String(on));
}

function highlightSegment(id, value) {
  for (const button of document.querySelectorAll(`#${id} [data-v]`)) {
    mark(button, button.dataset.v === String(value));
  }
}

/** The palette swatch of the accent, or else the custom one, is highlighted. */
function highlightSwatch() {
  const accent = String(App.S.accent).toUpperCase();
  let found = false;
  for (const swatch of document.querySelectorAll('#setAccent button[data-v]')) {
    const on = swatch.dataset.v.toUpperCase() === accent;
    found ||= on;
    mark(swatch, on);
  }
  document.querySelector('#setAccent .custom')?.classList.toggle('on', !found);
}

function setControlValue(id, property, value) {
  const el = document.getElementById(id);
  if (el && el[property] !== value) el[property] = value;
}

/** Brings every settings control, and the pin and compact buttons, up to date. */
export function syncSettingsUI() {
  for (const [id, value] of Object.entries(SEGMENTS)) highlightSegment(id, value());
  for (const [id, key] of Object.entries(SWITCHES)) {
    setControlValue(id, 'checked', Boolean(App.S[key]));
  }
  setControlValue('setVolume', 'value', String(App.S.volume));
  setControlValue('setDigits', 'value', String(App.S.digits));
  highlightSwatch();
  syncPinButton();
  syncCompactButton();
}

/** Rebuilds the maximum-decimals choices in the current language. */
export function fillDigitsChoices() {
  const list = document.getElementById('setDigits');
  if (!list) return;
  const auto = new Option(App.t('set.digits.auto'), 'auto');
  list.replaceChildren(auto, ...DIGIT_CHOICES.map((n) => new Option(String(n), String(n))));
  list.value = String(App.S.digits);
}
