// Carrying a value between the views: the calculator's result into a tool
// (the converter's input, a finance amount, the statistics list) and a
// tool's result back into the calculator at its caret. The value goes as a
// double, never as the text on screen; each tool registers how it takes one,
// and the view is switched first, so the tool's own redraw on entering does
// not write over what it received.
import { act } from '../calculator/index.js';
import { lastCalcMode, setMode } from './navigation.js';

/** The tools that take a value: mode → receiver. */
const receivers = new Map();

/**
 * Registers how a tool takes a carried value.
 * @param {string} mode
 * @param {(value: number) => void} receive
 */
export function onCarry(mode, receive) {
  receivers.set(mode, receive);
}

/** The modes a value can be sent to, in registration order. */
export function carryTargets() {
  return [...receivers.keys()];
}

/**
 * Switches to the tool's view and hands it the value; false (and no switch)
 * when the value is not a finite number or the tool takes none.
 * @param {string} mode
 * @param {number} value
 */
export function carryTo(mode, value) {
  const receive = receivers.get(mode);
  if (!receive || !Number.isFinite(value)) return false;
  setMode(mode);
  receive(value);
  Feedback.play('soft');
  return true;
}

/**
 * Switches to the calculator mode last used and puts the value in at its
 * caret, as a recalled memory value goes in.
 * @param {number} value
 */
export function carryToCalculator(value) {
  if (!Number.isFinite(value)) return false;
  // A control of the view being left must not keep the focus while hidden:
  // Enter would still press it.
  if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
  setMode(lastCalcMode());
  const refused = act(`num:${String(value)}`) === 'error';
  Feedback.play(refused ? 'error' : 'soft');
  return !refused;
}
