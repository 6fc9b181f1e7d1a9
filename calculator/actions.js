// The action dispatcher: every keypad key and typed key becomes an action
// string, "kind" or "kind:argument" (d:7, op:+, fn:sin, eq), carried out here
// on the calculator record. The outcome word tells the caller which feedback
// to give: "error" for a refused action (nothing redrawn), "clear" after
// clr/ce/bs, equals' own word for eq, otherwise nothing.
import { App } from '../shell/app.js';
import { calc, isProgrammer } from './state.js';
import {
  before,
  insert,
  isBlank,
  replaceRange,
  resetInput,
  setExpr,
  startFresh,
} from './editing.js';
import { equals } from './equals.js';
import { evaluate } from './evaluate.js';
import { answerExpr, asOperand, numToExpr, wordBits } from './number-form.js';
import { negate } from './sign.js';
import { operandStart, prevBoundary } from './tokens.js';
import { view } from './view.js';

const REFUSED = Symbol('refused');

const REAL_OPERATORS = ['+', '-', '*', '/', '^', ' mod '];
const PROGRAMMER_OPERATORS = [
  '+',
  '-',
  '*',
  '/',
  'AND',
  'OR',
  'XOR',
  'NAND',
  'NOR',
  'ROL',
  'ROR',
  'MOD',
  '<<',
  '>>',
];
const SHIFTS = ['<<', '>>'];
const ARITHMETIC = '+-*/^';
const POSTFIXES = ['%', '²', '³', '!'];
const ANGLES = ['deg', 'rad', 'grad'];
const WORDS = ['qword', 'dword', 'word', 'byte'];

const FUNCTION_NAME = /^[A-Za-z][A-Za-z0-9]*$/;
const DIGIT_OR_POINT = /[\d.]/;
// A 0 that would become a leading zero: at the start or after anything that
// is not part of a numeral or a name.
const LONE_ZERO = /(?:^|[^\d.A-Za-z])0$/;
const TRAILING_WORD_OPERATOR = /(?:\s(?:AND|OR|XOR|NAND|NOR|ROL|ROR|MOD|mod)\s|<<|>>)$/;
const TRAILING_MOD = /\smod\s$/;

// Actions that would put text into an expression that the other kind of mode
// can't read (fractions and functions have no place among integers, and "E"
// is a digit there).
const REAL_ONLY = new Set(['dot', 'fn', 'pre', 'const', 'raw', 'post', 'wrap', 'exp', 'rand']);
const PROGRAMMER_ONLY = new Set(['not', 'word']);
const NEEDS_ARGUMENT = new Set(['d', 'op', 'fn', 'pre', 'const', 'raw', 'post', 'wrap']);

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
  '2nd': () => toggleKeypad('second'),
  hyp: () => toggleKeypad('hyp'),
  angle: cycleAngle,
  fe: toggleNotation,
  word: cycleWord,
};

/**
 * Carries out one action string.
 * @param {string} a
 * @returns {'error'|'clear'|'equals'|undefined}
 */
export function act(a) {
  if (typeof a !== 'string') return 'error';
  const colon = a.indexOf(':');
  const kind = colon < 0 ? a : a.slice(0, colon);
  const arg = colon < 0 ? '' : a.slice(colon + 1);
  if (kind === 'eq') return equals();
  if (!Object.hasOwn(ACTIONS, kind) || !fitsMode(kind)) return 'error';
  if (NEEDS_ARGUMENT.has(kind) && arg === '') return 'error';
  const input = inputState();
  const outcome = ACTIONS[kind](arg);
  if (outcome === REFUSED) {
    // Refused means unchanged: an action that started fresh before it was
    // refused must not leave an error cleared that the display still shows.
    Object.assign(calc, input);
    return 'error';
  }
  view.render();
  return outcome;
}

function inputState() {
  const { expr, caret, done, error } = calc;
  return { expr, caret, done, error };
}

function fitsMode(kind) {
  return !(isProgrammer() ? REAL_ONLY : PROGRAMMER_ONLY).has(kind);
}

function insertFresh(text) {
  startFresh(false);
  insert(text);
}

function digit(d) {
  const programmer = isProgrammer();
  if (!/^[0-9A-F]$/.test(d)) return REFUSED;
  if (programmer ? parseInt(d, 16) >= App.S.base : !/\d/.test(d)) return REFUSED;
  startFresh(false);
  if (!programmer && LONE_ZERO.test(before())) replaceRange(calc.caret - 1, calc.caret, '');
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
  let start = calc.caret;
  while (start > 0 && DIGIT_OR_POINT.test(calc.expr[start - 1])) start--;
  return calc.expr.slice(start, calc.caret);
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
  if (!dropPreviousOperator(x, programmer)) return REFUSED;
  insert(programmer && x.length > 1 && !SHIFTS.includes(x) ? ` ${x} ` : x);
}

/**
 * A new operator replaces the one before the caret; in the real modes a minus
 * after *, /, ^ or mod stays as the sign of what follows. False when the
 * operator can't follow what is there (right after "(").
 */
function dropPreviousOperator(x, programmer) {
  const text = before();
  const at = text.trimEnd().length - 1;
  const last = text[at] ?? '';
  const isArithmetic = last !== '' && ARITHMETIC.includes(last);
  const word = (programmer ? TRAILING_WORD_OPERATOR : TRAILING_MOD).exec(text);
  if (isArithmetic || word) {
    const keepsSign = !programmer && x === '-' && (word || '*/^'.includes(last));
    if (keepsSign) return true;
    replaceRange(isArithmetic ? at : text.length - word[0].length, calc.caret, '');
    return true;
  }
  return last !== '(' || x === '-';
}

function functionCall(name) {
  if (!FUNCTION_NAME.test(name)) return REFUSED;
  if (calc.done) return setExpr(`${name}(${numToExpr(calc.ans)})`);
  insertFresh(`${name}(`);
}

function prefix(text) {
  if (!calc.done) return insertFresh(text);
  const answer = numToExpr(calc.ans);
  setExpr(text.startsWith('^') ? asOperand(answer) + text : `${text}${answer})`);
}

function closeBracket() {
  const text = before();
  if (calc.done || count(text, '(') <= count(text, ')')) return REFUSED;
  insert(')');
}

function count(text, char) {
  let n = 0;
  for (let i = text.indexOf(char); i >= 0; i = text.indexOf(char, i + 1)) n++;
  return n;
}

function postfix(c) {
  if (!POSTFIXES.includes(c)) return REFUSED;
  startFresh('operand');
  if (isBlank(before()) || operandStart(calc.expr, calc.caret) < 0) return REFUSED;
  insert(c);
}

/** Wraps the operand at the caret in (1/…) or a function call. */
function wrapOperand(f) {
  if (!FUNCTION_NAME.test(f)) return REFUSED;
  startFresh('operand');
  let start = operandStart(calc.expr, calc.caret);
  if (start < 0) {
    if (!isBlank(calc.expr)) return REFUSED;
    start = calc.caret;
    insert(numToExpr(calc.ans));
  }
  const operand = calc.expr.slice(start, calc.caret);
  replaceRange(start, calc.caret, f === 'inv' ? `(1/${operand})` : `${f}(${operand})`);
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

function backspace() {
  if (calc.done) return clearAll();
  if (calc.caret === 0) return REFUSED;
  replaceRange(prevBoundary(calc.expr, calc.caret), calc.caret, '');
  calc.error = null;
  return 'clear';
}

/** Clears the operand at the caret, or everything after equals or an error. */
function clearEntry() {
  if (calc.done || calc.error) return clearAll();
  const start = operandStart(calc.expr, calc.caret);
  if (start < 0) return backspace();
  replaceRange(start, calc.caret, '');
  return 'clear';
}

function clearAll() {
  resetInput();
  return 'clear';
}

function toggleKeypad(flag) {
  calc[flag] = !calc[flag];
  view.rebuildKeypad();
}

function cycleAngle() {
  App.S.angle = ANGLES[(ANGLES.indexOf(App.S.angle) + 1) % ANGLES.length];
  App.save();
}

function toggleNotation() {
  App.S.fe = !App.S.fe;
  App.save();
}

/**
 * Next word size: the answer is wrapped to it, and a typed expression is
 * replaced by its value in the new size (it stays when it can't be read).
 * The finished flag and the error stay.
 */
function cycleWord() {
  const word = WORDS[(Math.max(WORDS.indexOf(App.S.word), 0) + 1) % WORDS.length];
  App.S.word = word;
  App.save();
  calc.progAns = Engine.wrap(calc.progAns, wordBits(word));
  if (calc.expr !== '') {
    try {
      calc.expr = numToExpr(evaluate(calc.expr));
      calc.caret = calc.expr.length;
    } catch {
      // an expression that does not read stays as typed
    }
  }
  view.rebuildKeypad();
}
