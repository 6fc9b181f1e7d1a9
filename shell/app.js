// The facade `App` through which every page module reaches the settings,
// storage, number formatting, the toast, the clipboard and the change
// notifications. Other shell modules attach their members (Native, setMode,
// calc, act, render, …) when they load.
import { createHooks, emit, on } from './events.js';
import {
  carriedText,
  decimalSeparator,
  formatNumber,
  formatPrecise,
  groupSeparator,
  parseNumber,
} from './numbers.js';
import { loadSettings, store } from './settings.js';
import { startZoom } from './zoom-steps.js';

const TOAST_MS = 1400;
const ACTION_TOAST_MS = 5000;

const S = loadSettings();
const hooks = createHooks();
let toastTimer = 0;

// A hidden toast keeps its text for the fade but loses its button, so no
// invisible control stays in the tab order.
function hideToast(el) {
  el.classList.remove('on', 'has-action');
  el.querySelector('.toast-action')?.remove();
}

function actionButton(el, { label, run }) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'toast-action';
  button.textContent = label;
  button.addEventListener('click', () => {
    clearTimeout(toastTimer);
    hideToast(el);
    run();
  });
  return button;
}

export const App = {
  S,
  store,
  hooks,
  scale: startZoom(S.scale),
  cssZoom: 1,
  accentRgb: '0, 183, 255',
  accentText: '#00B7FF',

  save() {
    store.set('settings', S);
  },
  t(key) {
    return globalThis.I18n ? I18n.t(key) : key;
  },
  get dec() {
    return decimalSeparator(S);
  },
  get grp() {
    return groupSeparator(S);
  },
  fmt(value, extra) {
    return formatNumber(S, value, extra);
  },
  fmtPrecise(value, extra) {
    return formatPrecise(S, value, extra);
  },
  money(value) {
    return formatPrecise(S, value, { fixed: 2 });
  },
  num(text) {
    return parseNumber(S, text);
  },
  carriedText(value) {
    return carriedText(value, decimalSeparator(S));
  },
  on(event, listener) {
    on(hooks, event, listener);
  },
  emit(event, argument) {
    emit(hooks, event, argument);
  },

  /**
   * Shows a short message; hides it 1400 ms after the latest call. With an
   * action ({ label, run }) it carries a button for it and stays 5 s.
   */
  toast(message, action) {
    const el = globalThis.document?.getElementById('toast');
    if (!el) return;
    el.replaceChildren(message);
    if (action) el.append(' ', actionButton(el, action));
    el.classList.toggle('has-action', Boolean(action));
    el.classList.add('on');
    clearTimeout(toastTimer);
    toastTimer = setTimeout(() => hideToast(el), action ? ACTION_TOAST_MS : TOAST_MS);
  },

  /**
   * Copies text to the clipboard; only a success is announced, with `shown`
   * in the toast (a long text names what it holds instead).
   */
  async copy(text, shown = text) {
    const playSound = Feedback.soundLater('soft');
    try {
      await navigator.clipboard.writeText(text);
    } catch (err) {
      console.warn('copy failed', err);
      return false;
    }
    App.toast(`${App.t('copied')}: ${shown}`);
    playSound();
    return true;
  },
};

// Whatever could not be stored is still on screen and in use; the person
// learns once that it will not outlive this run.
let toldOfFailure = false;
store.onFailure = () => {
  if (toldOfFailure) return;
  toldOfFailure = true;
  App.toast(App.t('store.failed'));
};
