// The facade `App` through which every page module reaches the settings,
// storage, number formatting, the toast (toast.js), the clipboard
// (clipboard.js) and the change notifications. main.js attaches the other
// shell modules' members (Native, setMode, …) when the page loads.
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
import { showToast } from './toast.js';
import { copyText } from './clipboard.js';

const S = loadSettings();
const hooks = createHooks();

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
  toast: showToast,

  /**
   * Copies text to the clipboard; only a success is announced, with `shown`
   * in the toast (a long text names what it holds instead).
   */
  copy(text, shown = text) {
    return copyText(text, () => showToast(`${App.t('copied')}: ${shown}`));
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
