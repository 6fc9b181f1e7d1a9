// A press of any calculator control — keypad key, typed key, chip, base row,
// bit, list entry, caret key, paste — runs its action through `act` and
// answers with one sound, picked from the action and its outcome. A press
// from the keyboard also shows its on-screen key pressed; a refused key
// shakes.
import { act } from '../model/actions.js';

const SHAKE = {
  keyframes: [
    { translate: '0 0' },
    { translate: '-4px 0' },
    { translate: '4px 0' },
    { translate: '0 0' },
  ],
  options: { duration: 220, easing: 'ease-in-out' },
};

// Kinds of action that sound soft (chips, the programmer panel, list
// entries) or not at all (the caret, paste and the typing of a number into
// the floating-point field).
const SOFT = new Set(['angle', 'fe', 'base', 'bit', 'unsigned', 'float', 'recall', 'history']);
const SILENT = new Set(['caret', 'place', 'paste', 'ieee']);
const CLEARING = new Set(['clr', 'ce', 'bs']);

/**
 * The click sound of an action and its outcome, or null for none.
 * @param {string} action
 * @param {string | undefined} outcome
 * @returns {string | null}
 */
export function soundFor(action, outcome) {
  if (outcome === 'unchanged') return null;
  if (outcome === 'error') return 'error';
  const kind = action.split(':', 1)[0];
  if (kind === 'eq') return 'equals';
  if (CLEARING.has(kind)) return 'clear';
  if (kind === 'dot' || kind === 'd') return 'digit';
  if (kind === 'op') return 'op';
  if (SOFT.has(kind)) return 'soft';
  return SILENT.has(kind) ? null : 'fn';
}

/**
 * Performs an action with its feedback. A keyboard press also shows the
 * key pressed for 130 ms with a ripple from its centre.
 * @param {string} action
 * @param {Element | null} [key] the on-screen key, when there is one
 * @param {boolean} [fromKeyboard]
 * @returns {'error'|'clear'|'equals'|'unchanged'|undefined} the action's outcome
 */
export function pressAction(action, key = null, fromKeyboard = false) {
  const outcome = act(action);
  const sound = soundFor(action, outcome);
  if (sound && fromKeyboard && key) Feedback.press(key, sound);
  else if (sound) Feedback.play(sound);
  if (outcome === 'error' && key) shakeKey(key);
  return outcome;
}

/** Shakes a key sideways: 4 px left, 4 px right, back, over 220 ms. */
function shakeKey(key) {
  if (document.documentElement.classList.contains('no-anim')) return;
  if (typeof key.animate !== 'function') return;
  // `translate` composes with the pressed scale instead of replacing it.
  key.animate(SHAKE.keyframes, SHAKE.options);
}
