// The memory: a stack of doubles, newest (the top) first, stored whole under
// tl.memory after every change. MC MR M+ M- MS act on the top value; the
// memory list's rows add to, subtract from or clear their own slot. Sums go
// through the real evaluator so they get its 15-digit clean-up; an overflow
// abandons the operation and leaves the memory as it was.
import { App } from '../shell/app.js';
import { calc, isProgrammer } from './state.js';
import { before, insert } from './editing.js';
import { currentValue } from './evaluate.js';
import { asOperand, numToExpr, wordBits } from './number-form.js';
import { view } from './view.js';

const CODE_LABEL = { MC: 'MC', MR: 'MR', 'M+': 'M+', 'M-': 'M\u2212', MS: 'MS' };
const ENDS_IN_OPERAND = /[\d.)πe]$/;
const PROGRAMMER_ENDS_IN_OPERAND = /[0-9A-F)]$/;

/** The display's current value as a double. */
export function numberValue() {
  return Number(currentValue());
}

function saveMemory() {
  App.store.set('memory', calc.memory);
  view.memoryChanged();
}

export function clearMemory() {
  calc.memory.length = 0;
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
  if (!(code in CODE_LABEL)) return;
  const v = numberValue();
  const memory = calc.memory;
  if (code === 'MR') {
    if (memory.length > 0) recall(memory[0]);
    return;
  }
  if (code === 'MS') memory.unshift(v);
  else if (code === 'MC') memory.length = 0;
  else {
    const top = combine(memory[0] ?? 0, code[1], v);
    if (top === null) return;
    if (memory.length === 0) memory.unshift(top);
    else memory[0] = top;
  }
  saveMemory();
  const label = CODE_LABEL[code];
  App.toast(code === 'MC' ? label : `${label} · ${App.fmt(memory[0] ?? 0)}`);
}

/** A memory list row's own buttons: x is "mc", "m+" or "m-". */
export function memSlotAction(index, x) {
  const memory = calc.memory;
  if (!Number.isInteger(index) || index < 0 || index >= memory.length) return;
  if (x === 'mc') memory.splice(index, 1);
  else if (x === 'm+' || x === 'm-') {
    const value = combine(memory[index], x[1], numberValue());
    if (value === null) return;
    memory[index] = value;
  } else return;
  saveMemory();
}

/**
 * Puts a memory value into the expression at the caret, multiplying when an
 * operand ends there. In the programmer mode the value goes in as an integer
 * of the current base and word size (truncated toward zero), so that it reads
 * back as the same number whatever the base.
 */
export function recall(v) {
  if (calc.done || calc.expr === '') {
    calc.expr = '';
    calc.caret = 0;
    calc.done = false;
  }
  const programmer = isProgrammer();
  const endsInOperand = programmer ? PROGRAMMER_ENDS_IN_OPERAND : ENDS_IN_OPERAND;
  if (endsInOperand.test(before())) insert('*');
  const text = programmer ? programmerText(v) : numToExpr(v);
  insert(asOperand(text));
  view.render();
}

function programmerText(v) {
  return numToExpr(Engine.wrap(BigInt(Math.trunc(v)), wordBits(App.S.word)));
}
