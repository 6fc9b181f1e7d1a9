// What the shell hands the calculator's view when it wires it: the settings
// to read, texts, number writing and reading, the clipboard, the toast, the
// application's part of a mode change, carrying a value into a tool, the
// window's activity and the change events.
import { App } from './app.js';
import { inUse, onWake } from './activity.js';
import { carryTo } from './carry.js';
import { showMode } from './navigation.js';
import { Native } from './native.js';
import { evaluatorText } from './numbers.js';

/** @returns {import('../calculator/index.js').ViewContext} */
export function calculatorContext() {
  return {
    settings: App.S,
    t: (key) => App.t(key),
    fmt: (value, extra) => App.fmt(value, extra),
    num: (text) => App.num(text),
    get dec() {
      return App.dec;
    },
    get grp() {
      return App.grp;
    },
    evaluatorText: (text) => evaluatorText(text, App.dec),
    copy: (text, shown) => App.copy(text, shown),
    readClipboard: () => Native.readClipboardText(),
    saveTextFile: (text, name) => Native.saveTextFile(text, name),
    toast: (message) => App.toast(message),
    showMode,
    carryTo,
    inUse,
    onWake,
    on: (event, listener) => App.on(event, listener),
  };
}
