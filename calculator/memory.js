// The memory: a stack of doubles, newest (the top) first, stored whole under
// tl.memory after every change. MC MR M+ M- MS act on the top value; the
// memory list's rows add to, subtract from or clear their own slot. Sums go
// through the real evaluator so they get its 15-digit clean-up; an overflow
// abandons the operation and leaves the memory as it was. Recalling a value
// is an action of the dispatcher (`recall:` and an index).
import { record } from './state.js';
import { store } from './settings.js';
import { act } from './actions.js';
import { currentValue } from './evaluate.js';
import { numToExpr } from './number-form.js';
import { ui } from './ui.js';

const CODE_LABEL = { MC: 'MC', MR: 'MR', 'M+': 'M+', 'M-': 'M\u2212', MS: 'MS' };

/** The display's current value as a double. */
export function numberValue() {
  return Number(currentValue());
}

function saveMemory() {
  store().set('memory', record.memory);
  ui.memoryChanged();
}

export function clearMemory() {
  record.memory.length = 0;
  saveMemory();
}

/** `value` plus or minus `v`, cleaned by the real evaluator; null on overflow. */
function combine(value, sign, v) {
  try {
    return Engine.calc(`${numToExpr(value)}${sign}(${numToExpr(v)})`);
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
  const v = numberValue();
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
    const value = combine(memory[index], x[1], numberValue());
    if (value === null) return;
    memory[index] = value;
  } else return;
  saveMemory();
}
