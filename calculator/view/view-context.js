// What the calculator's view takes from the application around it, handed
// over once when the view is wired (`useViewContext`), as the model takes its
// ports from `loadCalculator`. The view reads the settings but never writes
// them: every change goes through an action.
//
//   settings            the live settings record (mode, angle, fe, base,
//                       word, grouping, decimal, …)
//   t(key)              a text in the current language
//   fmt(value, extra)   a number written as the number settings say
//   num(text)           a number read back as the number fields read it
//   dec, grp            the decimal mark and the group separator in use
//   evaluatorText(text) typed or pasted text with the decimal mark made "."
//   copy(text, shown)   onto the clipboard, announced in a toast
//   readClipboard()     the clipboard's text (a promise)
//   saveTextFile(text, name)  the save dialog: "saved", "cancelled" or "error"
//   toast(message)      a short message
//   showMode(mode)      the application's part of a mode change: drawer, title,
//                       visible view, window size, the "mode" event
//   carryTo(mode, value) a value into a tool; false when it takes none
//   inUse(), onWake(listener)  whether the window is in use; its return to use
//   on(event, listener) the application's events: "lang", "format", "zoom"

/**
 * @typedef {object} ViewContext
 * @property {Record<string, any>} settings
 * @property {(key: string) => string} t
 * @property {(value: number, extra?: object) => string} fmt
 * @property {(text: string) => number} num
 * @property {string} dec
 * @property {string} grp
 * @property {(text: string) => string} evaluatorText
 * @property {(text: string, shown?: string) => Promise<boolean>} copy
 * @property {() => Promise<string>} readClipboard
 * @property {(text: string, name: string) => Promise<string>} saveTextFile
 * @property {(message: string) => void} toast
 * @property {(mode: string) => void} showMode
 * @property {(mode: string, value: number) => boolean} carryTo
 * @property {() => boolean} inUse
 * @property {(listener: () => void) => void} onWake
 * @property {(event: string, listener: (argument?: unknown) => void) => void} on
 */

/** @type {ViewContext} */
export let context = {
  settings: {},
  t: (key) => key,
  fmt: (value) => String(value),
  num: Number,
  dec: '.',
  grp: ',',
  evaluatorText: (text) => text,
  copy: async () => false,
  readClipboard: async () => '',
  saveTextFile: async () => 'error',
  toast() {},
  showMode() {},
  carryTo: () => false,
  inUse: () => false,
  onWake() {},
  on() {},
};

/** @param {ViewContext} parts */
export function useViewContext(parts) {
  context = parts;
}
