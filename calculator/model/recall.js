// Bringing back what the lists hold: a memory value into the expression at
// the caret, a history entry as the finished calculation it was.
import { record } from './calc-record.js';
import { changeSettings, isProgrammer } from './model-ports.js';
import { before, insert, setExpr } from './editing.js';
import { asOperand, asWord, numToExpr, wrapToWord } from './number-form.js';
import { enterMode } from './mode-change.js';
import { COMMITTED, REFUSED } from './outcomes.js';
import { progOptions, setProgOption } from './programmer-options.js';
import { ui } from './ui-hooks.js';

const ENDS_IN_OPERAND = /[\d.)πe]$/;
const PROGRAMMER_ENDS_IN_OPERAND = /[0-9A-F)]$/;

/** The list entry an index argument ("0", "12") names, or undefined. */
function entryAt(list, index) {
  return /^\d+$/.test(index) ? list[Number(index)] : undefined;
}

/**
 * The `recall:` action: puts the memory value at that index into the
 * expression at the caret, multiplying when an operand ends there. A
 * finished calculation makes way; the error stays as it was. In the
 * programmer mode the value goes in as a word of the current base and word
 * size (a double truncated toward zero), so that it reads back as the same
 * number whatever the base; a word goes into the real modes as its double.
 * @param {string} index
 */
export function recallMemory(index) {
  const v = entryAt(record.memory, index);
  if (v === undefined) return REFUSED;
  insertValue(v);
}

// A double as String() writes it: the shortest digits that read back to it.
const CARRIED_NUMBER = /^-?(?:\d+\.?\d*|\.\d+)(?:e[+-]?\d+)?$/i;

/**
 * The `num:` action: a value carried from another view ("1234.5", "-2e-7",
 * as String() writes a double) goes in at the caret as a recalled memory
 * value does.
 * @param {string} text
 */
export function insertNumber(text) {
  const v = Number(text);
  if (!CARRIED_NUMBER.test(text) || !Number.isFinite(v)) return REFUSED;
  insertValue(v);
}

function insertValue(v) {
  if (record.done || record.expr === '') {
    record.expr = '';
    record.caret = 0;
    record.done = false;
  }
  const programmer = isProgrammer();
  const endsInOperand = programmer ? PROGRAMMER_ENDS_IN_OPERAND : ENDS_IN_OPERAND;
  if (endsInOperand.test(before())) insert('*');
  const text = numToExpr(programmer ? asWord(v) : Number(v));
  insert(asOperand(text));
}

/** The mode a history recall must switch to first, or null to stay. */
function recallMode(entry) {
  const programmer = isProgrammer();
  if (entry.prog && !programmer) return 'programmer';
  if (!entry.prog && programmer) return entry.mode === 'scientific' ? 'scientific' : 'standard';
  return null;
}

/**
 * The `history:` action: brings the entry at that index back as a finished
 * calculation. A programmer entry also restores its base, word size and
 * reading and its answer; a real entry its answer (not stored). The angle
 * unit stays as it is.
 * @param {string} index
 */
export function recallHistory(index) {
  const entry = entryAt(record.history, index);
  if (entry === undefined) return REFUSED;
  const mode = recallMode(entry);
  if (mode) enterMode(mode);
  if (entry.prog) {
    changeSettings({ base: entry.base, word: entry.word });
    const unsigned = entry.unsigned === true;
    if (progOptions().unsigned !== unsigned) setProgOption('unsigned', unsigned);
    record.progAns = wrapToWord(BigInt(entry.raw));
    ui.rebuildKeypad();
  } else {
    record.ans = entry.result;
    record.ansExact = typeof entry.exact === 'boolean' ? entry.exact : null;
  }
  setExpr(entry.expr);
  record.done = true;
  return COMMITTED;
}
