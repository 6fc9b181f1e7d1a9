// The memory: a stack of values, newest (the top) first, stored whole under
// tl.memory after every change. A value is a double, or a bigint when it was
// stored in the programmer mode, so a word keeps every bit (a double holds
// only 53). MC MR M+ M- MS act on the top value; the memory list's rows add
// to, subtract from or clear their own slot. Real sums go through the real
// evaluator so they get its 15-digit clean-up, and an overflow abandons the
// operation and leaves the memory as it was; programmer sums wrap to the
// word. Every change is an action of the dispatcher: `mem:` and a code of
// the row, `memslot:` with a row's index and button ("2:m+"), `recall:` and
// an index for a value put into the expression.
import { record, storedMemory } from './calc-record.js';
import { isProgrammer, store } from './model-ports.js';
import { recallMemory } from './recall.js';
import { currentValue } from './evaluate-expr.js';
import { DISPLAY_KEPT, REFUSED } from './outcomes.js';
import { asWord, numToExpr } from './number-form.js';
import { ui } from './ui-hooks.js';

const CODES = new Set(['MC', 'MR', 'M+', 'M-', 'MS']);
const SLOT_BUTTONS = new Set(['mc', 'm+', 'm-']);

/** The display's current value as a double. */
export function currentDouble() {
  return Number(currentValue());
}

/** The value a memory operation takes: the exact word in the programmer mode. */
function memoryValue() {
  return isProgrammer() ? currentValue() : currentDouble();
}

function saveMemory() {
  store().set('memory', storedMemory(record.memory));
  ui.memoryChanged();
}

/** Empties the memory; returns the values it held, for `restoreMemory`. */
export function clearMemory() {
  const removed = record.memory.splice(0);
  saveMemory();
  return removed;
}

/**
 * Puts cleared values back below any stored since (an undone clear).
 * @param {(number|bigint)[]} values
 */
export function restoreMemory(values) {
  record.memory.push(...values);
  saveMemory();
}

/**
 * `value` plus or minus `v` in the current kind of mode: wrapped to the word,
 * or cleaned by the real evaluator and null on overflow.
 */
function combine(value, sign, v) {
  if (isProgrammer()) return asWord(sign === '+' ? asWord(value) + v : asWord(value) - v);
  try {
    return Engine.calc(`${numToExpr(Number(value))}${sign}(${numToExpr(v)})`);
  } catch {
    return null;
  }
}

/**
 * The `mem:` action, the memory row's and the keyboard's operations on the
 * top value: MC MR M+ M- MS. MR on an empty memory does nothing.
 * @param {string} code
 */
export function memoryOperation(code) {
  if (!CODES.has(code)) return REFUSED;
  const memory = record.memory;
  if (code === 'MR') return memory.length > 0 ? recallMemory('0') : DISPLAY_KEPT;
  const v = memoryValue();
  if (code === 'MS') memory.unshift(v);
  else if (code === 'MC') memory.length = 0;
  else {
    const top = combine(memory[0] ?? 0, code[1], v);
    if (top === null) return DISPLAY_KEPT;
    if (memory.length === 0) memory.unshift(top);
    else memory[0] = top;
  }
  saveMemory();
  ui.memoryToast(code, code === 'MC' ? undefined : (memory[0] ?? 0));
  return DISPLAY_KEPT;
}

/**
 * The `memslot:` action, a memory list row's own buttons: "index:button",
 * the button one of mc, m+, m-. An overflow leaves the slot as it was.
 * @param {string} arg
 */
export function memorySlotOperation(arg) {
  const [index, button, extra] = arg.split(':');
  const memory = record.memory;
  if (!/^\d+$/.test(index) || !SLOT_BUTTONS.has(button) || extra !== undefined) return REFUSED;
  const at = Number(index);
  if (at >= memory.length) return REFUSED;
  if (button === 'mc') memory.splice(at, 1);
  else {
    const value = combine(memory[at], button[1], memoryValue());
    if (value === null) return DISPLAY_KEPT;
    memory[at] = value;
  }
  saveMemory();
  return DISPLAY_KEPT;
}
