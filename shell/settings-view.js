// The settings view: every control takes effect and saves at once; there is
// no apply or cancel. Showing the settings in the controls is
// `syncSettingsUI` (settings-sync.js), the reset of all settings its own
// module.
import { App } from './app.js';
import { applyFeedback, applyLang } from './language.js';
import { setKeepOnTop } from './pin.js';
import { resetSettings } from './settings-reset.js';
import { SWITCHES, syncSettingsUI } from './settings-sync.js';
import { ACCENTS, applyTheme } from './theme.js';
import { setSizePreset } from './zoom.js';

/** Numbers on screen follow the number settings at once: every view redraws on "format". */
function redrawNumbers() {
  App.emit('format');
}

function saveSetting(key, value) {
  App.S[key] = value;
  App.save();
}

/** Segmented control id → what choosing one of its values does. */
const SEGMENT_EFFECTS = {
  setTheme: (value) => {
    saveSetting('theme', value);
    applyTheme();
  },
  setSize: (value) => setSizePreset(value),
  setDecimal: (value) => {
    saveSetting('decimal', value);
    redrawNumbers();
  },
  setLang: (value) => {
    saveSetting('lang', value);
    applyLang();
  },
};

/** What a switch does after its setting changed, by setting. */
const SWITCH_EFFECTS = {
  anim: applyTheme,
  ripple: () => {
    applyTheme();
    applyFeedback();
  },
  glow: applyTheme,
  sound: () => {
    applyFeedback();
    // heard only when the sound is now on
    Feedback.play('equals');
  },
  grouping: () => redrawNumbers(),
  ontop: syncSettingsUI,
};

function wireSegments() {
  for (const [id, choose] of Object.entries(SEGMENT_EFFECTS)) {
    document.getElementById(id)?.addEventListener('click', (event) => {
      const button = event.target.closest?.('button[data-v]');
      if (!button) return;
      choose(button.dataset.v);
      syncSettingsUI();
    });
  }
}

function wireSwitches() {
  for (const [id, key] of Object.entries(SWITCHES)) {
    const input = document.getElementById(id);
    input?.addEventListener('change', () => {
      if (key === 'ontop') setKeepOnTop(input.checked);
      else saveSetting(key, input.checked);
      SWITCH_EFFECTS[key]();
    });
  }
}

function chooseAccent(colour) {
  saveSetting('accent', colour);
  applyTheme();
  syncSettingsUI();
}

function swatchButton(colour) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'swatch';
  button.dataset.v = colour;
  button.title = colour;
  button.style.setProperty('--swatch', colour);
  return button;
}

/** The palette's swatches go before the custom one, whose picker stays unset. */
function buildSwatches() {
  const holder = document.getElementById('setAccent');
  if (!holder) return;
  holder.prepend(...ACCENTS.map(swatchButton));
  holder.addEventListener('click', (event) => {
    const swatch = event.target.closest?.('button[data-v]');
    if (swatch) chooseAccent(swatch.dataset.v);
  });
  document
    .getElementById('setAccentPick')
    ?.addEventListener('input', (event) => chooseAccent(event.target.value.toUpperCase()));
}

function wireVolume() {
  const slider = document.getElementById('setVolume');
  if (!slider) return;
  slider.addEventListener('input', () => {
    saveSetting('volume', Number(slider.value));
    applyFeedback();
  });
  // released: one sample of the new loudness
  slider.addEventListener('change', () => Feedback.play('digit'));
}

function wireDigits() {
  const list = document.getElementById('setDigits');
  list?.addEventListener('change', () => {
    saveSetting('digits', list.value === 'auto' ? 'auto' : Number(list.value));
    redrawNumbers();
  });
}

/** Wires the controls and builds the accent swatches; runs once at start-up. */
export function initSettings() {
  buildSwatches();
  wireSegments();
  wireSwitches();
  wireVolume();
  wireDigits();
  document.getElementById('setReset')?.addEventListener('click', resetSettings);
}
