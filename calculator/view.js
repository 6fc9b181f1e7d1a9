// The input model's only way to reach the screen. The model never touches the
// page: where an action must redraw or rebuild something it calls one of these
// hooks. The display, list and keypad modules put their real functions in at
// start-up; tests put spies in. Every hook is a no-op until then.
//
//   render(commit, error)  redraw the display; `commit` plays the result's
//                          commit animation, `error` its shake
//   rebuildKeypad()        rebuild the keypad (2nd, hyp, word size, recall of
//                          a programmer history entry)
//   historyChanged()       the history list changed: rebuild its list
//   memoryChanged()        the memory list changed: rebuild its list, the
//                          memory row and the memory chip
//   renderProg(value)      the display redrew in the programmer mode: show
//                          `value` (a bigint) in the programmer panel

/** @type {{render(commit?: boolean, error?: boolean): void, rebuildKeypad(): void, historyChanged(): void, memoryChanged(): void, renderProg(value: bigint): void}} */
export const view = {
  render() {},
  rebuildKeypad() {},
  historyChanged() {},
  memoryChanged() {},
  renderProg() {},
};
