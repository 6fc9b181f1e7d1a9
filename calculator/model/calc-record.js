// The calculator record: the expression being typed, its caret, the finished
// flag, the answers, the error of the last failed equals, the scientific
// keypad's toggles, and the history and memory lists. `loadCalculator`, run
// once by start-up, takes the shell's settings and store and reads the
// answer and the lists; what storage holds is repaired, never trusted, so a
// hostile item can't break an action or a redraw.
import { changeSettings, settings, store, useShell } from './model-ports.js';
import { ANGLES, isBase, isCalcMode, wordSizes } from './vocabulary.js';
import { reloadProgOptions } from './programmer-options.js';

export const HISTORY_LIMIT = 150;

// A word's signed value as decimal digits: 64 bits need at most 19 digits.
const RAW_DIGITS = /^-?\d{1,20}$/;

function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

function isProgrammerEntry(entry) {
  return (
    entry.prog === true &&
    typeof entry.result === 'string' &&
    isBase(entry.base) &&
    wordSizes().includes(entry.word) &&
    typeof entry.raw === 'string' &&
    RAW_DIGITS.test(entry.raw)
  );
}

function isRealEntry(entry) {
  return entry.prog !== true && Number.isFinite(entry.result);
}

// An exactness mark that is not a boolean is damage: the entry stays, unmarked.
function repairMark(entry) {
  if (entry.prog === true || entry.exact === undefined || typeof entry.exact === 'boolean') {
    return entry;
  }
  const unmarked = { ...entry };
  delete unmarked.exact;
  return unmarked;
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
    .slice(0, HISTORY_LIMIT)
    .map(repairMark);
}

/**
 * The memory list as stored: JSON has no bigint, so a programmer word goes
 * as `{ word: "-1" }`, its decimal digits.
 * @param {(number|bigint)[]} memory
 */
export function storedMemory(memory) {
  return memory.map((value) => (typeof value === 'bigint' ? { word: value.toString() } : value));
}

function memoryEntry(stored) {
  if (Number.isFinite(stored)) return stored;
  const digits = isRecord(stored) ? stored.word : undefined;
  return typeof digits === 'string' && RAW_DIGITS.test(digits) ? BigInt(digits) : undefined;
}

/** The usable values of a stored memory list, in their order. */
function repairMemory(stored) {
  if (!Array.isArray(stored)) return [];
  return stored.map(memoryEntry).filter((value) => value !== undefined);
}

function repairAns(stored) {
  return Number.isFinite(stored) ? stored : 0;
}

/**
 * The settings the model reads, each held to its values as the other stored
 * settings are: a stored base of 3 would disable other digit keys than the
 * evaluator, which reads it as 10, expects.
 */
function settingRepairs() {
  const { base, word, angle } = settings();
  const repairs = {};
  if (!isBase(base)) repairs.base = 10;
  if (!wordSizes().includes(word)) repairs.word = 'qword';
  if (!ANGLES.includes(angle)) repairs.angle = 'deg';
  return repairs;
}

/**
 * @typedef {object} CalcRecord
 * @property {string} expr expression in input syntax, ASCII operators only
 * @property {number} caret insertion point, 0 … expr.length
 * @property {boolean} done the last key finished a calculation
 * @property {number} ans last real-number result (stored under tl.ans)
 * @property {boolean|null} ansExact whether ans is the exact value of its calculation; null when unknown (not stored)
 * @property {string|null} error kind of the last failed equals
 * @property {boolean} second scientific keypad's second-function toggle
 * @property {boolean} hyp scientific keypad's hyperbolic toggle
 * @property {bigint} progAns last programmer result (not stored)
 * @property {string} inputMode the calculator mode the expression was typed in
 * @property {object[]} history entries, newest first (tl.history)
 * @property {(number|bigint)[]} memory values, newest (the top) first (tl.memory); a bigint is a programmer word
 */

/** @type {CalcRecord} */
export const record = {
  expr: '',
  caret: 0,
  done: false,
  ans: 0,
  ansExact: null,
  error: null,
  second: false,
  hyp: false,
  progAns: 0n,
  inputMode: 'standard',
  history: [],
  memory: [],
};

/**
 * Connects the model to the shell's settings and store, holds the settings
 * it reads to their values, and reads the answer and the lists.
 * @param {import('./model-ports.js').ShellParts} shell
 */
export function loadCalculator(shell) {
  useShell(shell);
  reloadProgOptions();
  const repairs = settingRepairs();
  if (Object.keys(repairs).length > 0) changeSettings(repairs);
  const { mode } = settings();
  record.inputMode = isCalcMode(mode) ? mode : 'standard';
  const items = store();
  record.ans = repairAns(items.get('ans', 0));
  // whether the stored answer was exact is not kept
  record.ansExact = null;
  record.history = repairHistory(items.get('history', []));
  record.memory = repairMemory(items.get('memory', []));
}
