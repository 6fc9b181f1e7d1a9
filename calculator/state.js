// The calculator record: the expression being typed, its caret, the finished
// flag, the answers, the error of the last failed equals, the scientific
// keypad's toggles, and the history and memory lists. Answers and lists are
// read from storage once, at load; what storage holds is repaired, never
// trusted, so a hostile item can't break an action or a redraw.
import { App } from '../shell/app.js';

export const HISTORY_LIMIT = 150;

const BASES = [16, 10, 8, 2];
const WORDS = ['qword', 'dword', 'word', 'byte'];
const ANGLES = ['deg', 'rad', 'grad'];
// A word's signed value as decimal digits: 64 bits need at most 19 digits.
const RAW_DIGITS = /^-?\d{1,20}$/;

function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function isProgrammerEntry(entry) {
  return (
    entry.prog === true &&
    typeof entry.result === 'string' &&
    BASES.includes(entry.base) &&
    WORDS.includes(entry.word) &&
    typeof entry.raw === 'string' &&
    RAW_DIGITS.test(entry.raw)
  );
}

function isRealEntry(entry) {
  return entry.prog !== true && Number.isFinite(entry.result);
}

/** The usable entries of a stored history: records with the fields recall and the list need. */
function repairHistory(stored) {
  if (!Array.isArray(stored)) return [];
  return stored
    .filter(
      (entry) =>
        isRecord(entry) &&
        typeof entry.expr === 'string' &&
        (isProgrammerEntry(entry) || isRealEntry(entry)),
    )
    .slice(0, HISTORY_LIMIT);
}

/** The finite numbers of a stored memory list, in their order. */
function repairMemory(stored) {
  return Array.isArray(stored) ? stored.filter((value) => Number.isFinite(value)) : [];
}

function repairAns(stored) {
  return Number.isFinite(stored) ? stored : 0;
}

/**
 * @typedef {object} CalcRecord
 * @property {string} expr expression in input syntax, ASCII operators only
 * @property {number} caret insertion point, 0 … expr.length
 * @property {boolean} done the last key finished a calculation
 * @property {number} ans last real-number result (stored under tl.ans)
 * @property {string|null} error kind of the last failed equals
 * @property {boolean} second scientific keypad's second-function toggle
 * @property {boolean} hyp scientific keypad's hyperbolic toggle
 * @property {bigint} progAns last programmer result (not stored)
 * @property {object[]} history entries, newest first (tl.history)
 * @property {number[]} memory values, newest (the top) first (tl.memory)
 */

/** @type {CalcRecord} */
export const calc = {
  expr: '',
  caret: 0,
  done: false,
  ans: repairAns(App.store.get('ans', 0)),
  error: null,
  second: false,
  hyp: false,
  progAns: 0n,
  history: repairHistory(App.store.get('history', [])),
  memory: repairMemory(App.store.get('memory', [])),
};

// The settings the calculator reads, each held to its values as the other
// stored settings are: a stored base of 3 would disable other digit keys
// than the evaluator, which reads it as 10, expects.
const SETTING_VALUES = [
  ['base', BASES, 10],
  ['word', WORDS, 'qword'],
  ['angle', ANGLES, 'deg'],
];
for (const [key, values, fallback] of SETTING_VALUES) {
  if (!values.includes(App.S[key])) App.S[key] = fallback;
}

export function isProgrammer() {
  return App.S.mode === 'programmer';
}
