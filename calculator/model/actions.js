// The action dispatcher: every change of the calculator's input is an action
// string, "kind" or "kind:argument" (d:7, op:+, fn:sin, eq, caret:-1,
// paste:12+3, base:16, recall:0, num:1234.5, mem:MS, clearlist:history,
// mode:scientific), carried out here. Each kind's handler changes the record;
// the dispatcher alone redraws, once per action, and it puts a refused
// action's changes back, so the finished flag, the error and the display
// follow one set of rules. An action never starts another: a handler that
// needs another's work calls that handler's function. The outcome word tells the caller which feedback
// to give: "error" for a refused action or a failed equals, "clear" after
// clr/ce/bs, "equals", "unchanged" when there was nothing to do, otherwise
// nothing.
import { record } from './calc-record.js';
import { CALC_SETTING_DEFAULTS, changeSettings, isProgrammer, settings } from './model-ports.js';
import { before, insert, isBlank, replaceRange, setExpr, startFresh } from './editing.js';
import { equals } from './equals.js';
import { answerExpr, asOperand, numToExpr } from './number-form.js';
import { negate } from './negate.js';
import { moveCaret, placeCaret } from './caret-moves.js';
import { insertNumber, recallHistory, recallMemory } from './recall.js';
import { cycleWord, flipBit, setBase } from './programmer-word-actions.js';
import { setFloatNumber, toggleFloatView, toggleUnsigned } from './programmer-reading-actions.js';
import { operandStart, prevBoundary } from './expr-tokens.js';
import { memoryOperation, memorySlotOperation } from './memory-stack.js';
import { clearList, undoClear } from './list-clearing.js';
import { changeMode } from './mode-change.js';
import { COMMITTED, DISPLAY_KEPT, FAILED, REFUSED, UNCHANGED } from './outcomes.js';
import {
  ANGLES,
  ARITHMETIC,
  DIGIT_OR_POINT,
  FUNCTION_NAME,
  POSTFIXES,
  PROGRAMMER_OPERATORS,
  REAL_OPERATORS,
  SHIFTS,
  TRAILING_MOD,
  TRAILING_WORD_OPERATOR,
} from './vocabulary.js';
import { ui } from './ui-hooks.js';

// A 0 that would become a leading zero: at the start or after anything that
// is not part of a numeral or a name.
const LONE_ZERO = /(?:^|[^\d.A-Za-z])0$/;

/** Kind → handler of its argument. */
const ACTIONS = {
  d: digit,
  dot,
  op: operator,
  not: () => insertFresh('NOT '),
  fn: functionCall,
  pre: prefix,
  const: insertFresh,
  raw: insertFresh,
  lp: () => insertFresh('('),
  rp: closeBracket,
  post: postfix,
  wrap: wrapOperand,
  neg: negate,
  exp: exponent,
  rand: randomNumber,
  bs: backspace,
  ce: clearEntry,
  clr: clearAll,
  eq: equals,
  '2nd': () => toggleKeypad('second'),
  hyp: () => toggleKeypad('hyp'),
  angle: cycleAngle,
  fe: toggleNotation,
  word: cycleWord,
  base: setBase,
  bit: flipBit,
  unsigned: toggleUnsigned,
  float: toggleFloatView,
  ieee: setFloatNumber,
  caret: moveCaret,
  place: placeCaret,
  paste,
  recall: recallMemory,
  num: insertNumber,
  history: recallHistory,
  mem: memoryOperation,
  memslot: memorySlotOperation,
  clearlist: clearList,
  undoclear: undoClear,
  mode: changeMode,
  defaults: resetSettings,
};

// Actions that would put text into an expression that the other kind of mode
// can't read (fractions and functions have no place among integers, and "E"
// is a digit there), or that act on what only the other kind has.
const REAL_ONLY = new Set(['dot', 'fn', 'pre', 'const', 'raw', 'post', 'wrap', 'exp', 'rand']);
const PROGRAMMER_ONLY = new Set(['not', 'word', 'base', 'bit', 'unsigned', 'float', 'ieee']);
const NEEDS_ARGUMENT = new Set([
  'd',
  'op',
  'fn',
  'pre',
  'const',
  'raw',
  'post',
  'wrap',
  'base',
  'bit',
  'ieee',
  'caret',
  'place',
  'paste',
  'recall',
  'num',
  'history',
  'mem',
  'memslot',
  'clearlist',
  'undoclear',
  'mode',
]);

/**
 * How each result of a handler ends the action: the outcome word, the
 * redraw's arguments (none for no redraw), and whether the input is put back
 * as it was before the action.
 */
const ENDINGS = new Map([
  [undefined, { outcome: undefined, redraw: [] }],
  ['clear', { outcome: 'clear', redraw: [] }],
  ['equals', { outcome: 'equals', redraw: [true] }],
  [COMMITTED, { outcome: undefined, redraw: [true] }],
  [FAILED, { outcome: 'error', redraw: [false, true] }],
  [REFUSED, { outcome: 'error', redraw: null, putBack: true }],
  [UNCHANGED, { outcome: UNCHANGED, redraw: null }],
  [DISPLAY_KEPT, { outcome: undefined, redraw: null }],
]);

/** Whether an action is being carried out: one may not start inside another. */
let acting = false;

/**
 * Carries out one action string.
 * @param {string} a
 * @returns {'error'|'clear'|'equals'|'unchanged'|undefined}
 */
export function act(a) {
  if (typeof a !== 'string') return 'error';
  const colon = a.indexOf(':');
  const kind = colon < 0 ? a : a.slice(0, colon);
  const arg = colon < 0 ? '' : a.slice(colon + 1);
  if (!Object.hasOwn(ACTIONS, kind) || !allowedInMode(kind)) return 'error';
  if (NEEDS_ARGUMENT.has(kind) && arg === '') return 'error';
  if (acting) {
    console.error(`action "${a}" started inside another`);
    return 'error';
  }
  const input = inputState();
  acting = true;
  let ending;
  try {
    ending = ENDINGS.get(ACTIONS[kind](arg));
  } finally {
    acting = false;
  }
  const { outcome, redraw, putBack } = ending;
  // Refused means unchanged: an action that started fresh before it was
  // refused must not leave an error cleared that the display still shows.
  if (putBack) Object.assign(record, input);
  if (redraw) ui.render(...redraw);
  return outcome;
}

function allowedInMode(kind) {
  return !(isProgrammer() ? REAL_ONLY : PROGRAMMER_ONLY).has(kind);
}

function inputState() {
  const { expr, caret, done, error } = record;
  return { expr, caret, done, error };
}

function insertFresh(text) {
  startFresh(false);
  insert(text);
}

function digit(d) {
  const programmer = isProgrammer();
  if (!/^[0-9A-F]$/.test(d)) return REFUSED;
  if (programmer ? parseInt(d, 16) >= settings().base : !/\d/.test(d)) return REFUSED;
  startFresh(false);
  if (!programmer && LONE_ZERO.test(before())) replaceRange(record.caret - 1, record.caret, '');
  insert(d);
}

function dot() {
  startFresh(false);
  const run = numeralBeforeCaret();
  if (run.includes('.')) return REFUSED;
  insert(run === '' ? '0.' : '.');
}

/** The digits and points right before the caret, found walking backwards. */
function numeralBeforeCaret() {
  let start = record.caret;
  while (start > 0 && DIGIT_OR_POINT.test(record.expr[start - 1])) start--;
  return record.expr.slice(start, record.caret);
}

function operator(x) {
  const programmer = isProgrammer();
  if (!(programmer ? PROGRAMMER_OPERATORS : REAL_OPERATORS).includes(x)) return REFUSED;
  // Only a power binds tighter than the sign of a negative answer.
  const power = x === '^';
  startFresh(power ? 'operand' : 'answer');
  if (isBlank(before())) {
    if (x === '-') return insert('-'); // a leading minus
    insert(answerExpr(power));
  }
  const previous = previousOperator(programmer);
  if (previous) {
    // In the real modes a minus after *, /, ^ or mod stays as a sign.
    const sign = !programmer && x === '-' && (previous.word || '*/^'.includes(previous.text));
    if (!sign) replaceRange(previous.start, record.caret, '');
  } else if (!operatorAllowedAfter(before(), x)) {
    return REFUSED;
  }
  insert(programmer && x.length > 1 && !SHIFTS.includes(x) ? ` ${x} ` : x);
}

/**
 * The operator right before the caret that a new one replaces: one of
 * + - * / ^, or a word operator with its spaces (mod in the real modes, any
 * word or shift in the programmer mode); null when none ends there.
 */
function previousOperator(programmer) {
  const text = before();
  const at = text.trimEnd().length - 1;
  if (at >= 0 && ARITHMETIC.includes(text[at])) return { start: at, text: text[at], word: false };
  const word = (programmer ? TRAILING_WORD_OPERATOR : TRAILING_MOD).exec(text);
  return word ? { start: word.index, text: word[0], word: true } : null;
}

/** An operator may follow anything but "(", where only a minus (a sign) may. */
function operatorAllowedAfter(text, x) {
  return text.trimEnd().at(-1) !== '(' || x === '-';
}

function functionCall(name) {
  if (!FUNCTION_NAME.test(name)) return REFUSED;
  if (record.done) return setExpr(`${name}(${numToExpr(record.ans)})`);
  insertFresh(`${name}(`);
}

function prefix(text) {
  if (!record.done) return insertFresh(text);
  const answer = numToExpr(record.ans);
  setExpr(text.startsWith('^') ? asOperand(answer) + text : `${text}${answer})`);
}

function closeBracket() {
  const text = before();
  if (record.done || count(text, '(') <= count(text, ')')) return REFUSED;
  insert(')');
}

function count(text, char) {
  let n = 0;
  for (let i = text.indexOf(char); i >= 0; i = text.indexOf(char, i + 1)) n++;
  return n;
}

function postfix(c) {
  if (c.length !== 1 || !POSTFIXES.includes(c)) return REFUSED;
  startFresh('operand');
  if (isBlank(before()) || operandStart(record.expr, record.caret) < 0) return REFUSED;
  insert(c);
}

/** Wraps the operand at the caret in (1/…) or a function call. */
function wrapOperand(f) {
  if (!FUNCTION_NAME.test(f)) return REFUSED;
  startFresh('operand');
  let start = operandStart(record.expr, record.caret);
  if (start < 0) {
    if (!isBlank(record.expr)) return REFUSED;
    start = record.caret;
    insert(numToExpr(record.ans));
  }
  const operand = record.expr.slice(start, record.caret);
  replaceRange(start, record.caret, f === 'inv' ? `(1/${operand})` : `${f}(${operand})`);
}

function exponent() {
  startFresh('answer');
  if (!/\d$/.test(before())) return REFUSED;
  insert('E');
}

/** A uniform random number in [0, 1] with at most ten decimals. */
function randomNumber() {
  startFresh(false);
  insert(numToExpr(Math.round(Math.random() * 1e10) / 1e10));
}

/** Pasted text, already made fit for the mode by the keyboard, goes in at the caret. */
function paste(text) {
  startFresh(false);
  insert(text);
}

function backspace() {
  if (record.done) return clearAll();
  if (record.caret === 0) return REFUSED;
  replaceRange(prevBoundary(record.expr, record.caret), record.caret, '');
  record.error = null;
  return 'clear';
}

/** Clears the operand at the caret, or everything after equals or an error. */
function clearEntry() {
  if (record.done || record.error) return clearAll();
  const start = operandStart(record.expr, record.caret);
  if (start < 0) return backspace();
  replaceRange(start, record.caret, '');
  return 'clear';
}

function clearAll() {
  setExpr('');
  return 'clear';
}

function toggleKeypad(flag) {
  record[flag] = !record[flag];
  ui.rebuildKeypad();
}

function cycleAngle() {
  changeSettings({ angle: ANGLES[(ANGLES.indexOf(settings().angle) + 1) % ANGLES.length] });
}

function toggleNotation() {
  changeSettings({ fe: !settings().fe });
}

/** The settings reset's part: the angle unit, notation, base and word size. */
function resetSettings() {
  changeSettings({ ...CALC_SETTING_DEFAULTS });
  ui.rebuildKeypad();
}
