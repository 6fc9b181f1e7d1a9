// The input model's only way to reach the user interface. The model never
// touches the page or the shell's views: where an action must redraw,
// rebuild, switch the mode or say something, it calls one of these hooks.
// The display, list and keypad modules and the shell put their real
// functions in at start-up; tests put spies in. Every hook is a no-op until
// then.
//
//   render(commit, error)  redraw the display; `commit` plays the result's
//                          commit animation, `error` its shake
//   rebuildKeypad()        rebuild the keypad (2nd, hyp, word size, base,
//                          recall of a programmer history entry)
//   historyChanged()       the history list changed: rebuild its list
//   memoryChanged()        the memory list changed: rebuild its list, the
//                          memory row and the memory chip
//   renderProg(value)      the display redrew in the programmer mode: show
//                          `value` (a bigint) in the programmer panel
//   modeChanged(mode)      the calculator mode changed (the mode switch, or a
//                          history recall of another mode): show it
//   memoryToast(code, value)  a memory operation's short message: its code
//                          (MS, M+, …), and the top value when there is one

/**
 * @type {{
 *   render(commit?: boolean, error?: boolean): void,
 *   rebuildKeypad(): void,
 *   historyChanged(): void,
 *   memoryChanged(): void,
 *   renderProg(value: bigint): void,
 *   modeChanged(mode: string): void,
 *   memoryToast(code: string, value?: number|bigint): void,
 * }}
 */
export const ui = {
  render() {},
  rebuildKeypad() {},
  historyChanged() {},
  memoryChanged() {},
  renderProg() {},
  modeChanged() {},
  memoryToast() {},
};
