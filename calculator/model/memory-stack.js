// The memory: a stack of values, newest (the top) first, stored whole under
// tl.memory after every change. A value is a double, or a bigint when it was
// stored in the programmer mode, so a word keeps every bit (a double holds
// only 53). MC MR M+ M- MS act on the top value; the memory list's rows add
// to, subtract from or clear their own slot. Real sums go through the real
// evaluator so they get its 15-digit clean-up, and an overflow abandons the
// operation and leaves the memory as it was; programmer sums wrap to the
// word. Recalling a value is an action of the dispatcher (`recall:` and an
// index).
import { record, storedMemory } from './calc-record.js';
import { isProgrammer, store } from './model-ports.js';
import { act } from './actions.js';
import { currentValue } from './evaluate-expr.js';
import { numToExpr, wrapToWord } from './number-form.js';
import { ui } from './ui-hooks.js';

const CODE_LABEL = { MC: 'MC', MR: 'MR', 'M+': 'M+', 'M-': 'M\u2212', MS: 'MS' };

/** The display's current value as a double. */
export function numberValue() {
  return Number(currentValue());
}

/** The value a memory operation takes: the exact word in the programmer mode. */
function memoryValue() {
  return isProgrammer() ? currentValue() : numberValue();
}

/** A memory value as a word of the programmer mode, truncated toward zero. */
export function asWord(value) {
  return wrapToWord(typeof value === 'bigint' ? value : BigInt(Math.trunc(value)));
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

/** The memory row and keyboard operations on the top value. */
export function memAction(code) {
  if (!Object.hasOwn(CODE_LABEL, code)) return;
  const memory = record.memory;
  if (code === 'MR') {
    if (memory.length > 0) act('recall:0');
    return;
  }
  const v = memoryValue();
  if (code === 'MS') memory.unshift(v);
  else if (code === 'MC') memory.length = 0;
  else {
    const top = combine(memory[0] ?? 0, code[1], v);
    if (top === null) return;
    if (memory.length === 0) memory.unshift(top);
    else memory[0] = top;
  }
  saveMemory();
  ui.toast(CODE_LABEL[code], code === 'MC' ? undefined : (memory[0] ?? 0));
}

/** A memory list row's own buttons: x is "mc", "m+" or "m-". */
export function memSlotAction(index, x) {
  const memory = record.memory;
  if (!Number.isInteger(index) || index < 0 || index >= memory.length) return;
  if (x === 'mc') memory.splice(index, 1);
  else if (x === 'm+' || x === 'm-') {
    const value = combine(memory[index], x[1], memoryValue());
    if (value === null) return;
    memory[index] = value;
  } else return;
  saveMemory();
}
