// Token boundaries of an expression, shared by caret movement, backspace, the
// expression display and the operand search. At each position the first rule
// that matches gives the token, else the one character there, so the tokens
// cover the text without gaps. Every reading is linear in the stretch it
// walks, and the walks around one position start close to it, so a keypress
// on a megabyte of text stays quick.
import { isProgrammer } from './model-ports.js';
import {
  CONSTANT_GLYPHS,
  DIGIT_OR_POINT,
  FUNCTION_OPENER,
  HEX_RUN,
  POSTFIXES,
  WORD_OPERATOR_TOKEN,
} from './vocabulary.js';

const isLetter = (c) => (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
const isDigit = (c) => c >= 48 && c <= 57;
const isHexDigit = (c) => isDigit(c) || (c >= 65 && c <= 70);
const SPACE = /\s/;
const isSpace = (c) =>
  c === 32 || (c >= 9 && c <= 13) || (c > 127 && SPACE.test(String.fromCharCode(c)));
const is = (char) => (c) => c === char.charCodeAt(0);

// Each rule with the test its first character must pass, so that a rule is
// only run where it can match.
const COMMON_RULES = [
  [WORD_OPERATOR_TOKEN, isSpace], // word operator with both its spaces
  [/NOT\s/y, is('N')],
  [/<</y, is('<')],
  [/>>/y, is('>')],
];

const LETTERS = /[A-Za-z]+/y;

const REAL_RULES = [
  ...COMMON_RULES,
  [FUNCTION_OPENER, isLetter],
  [/Ans/y, is('A')],
  [/\d+(?:\.\d*)?(?:E[+-]?\d*)?/y, isDigit],
  [/\.\d+(?:E[+-]?\d*)?/y, is('.')],
  [/[0-9A-F]+/y, isHexDigit],
];

const PROGRAMMER_RULES = [...COMMON_RULES, [/[0-9A-F]+/y, isHexDigit]];

/**
 * A reader of the tokens of `s`: given a position where a token starts, the
 * length of that token; after the rules, one code point (a caret never splits
 * a surrogate pair). The opener rule reads to the end of a run of letters;
 * where it fails, it fails at every later position of the same run too (the
 * run, its digits and what follows stay the same), so the reader skips it
 * there. That keeps a long run of letters linear; every other rule is tried
 * at every position.
 * @param {string} s
 * @param {boolean} programmer
 * @returns {(pos: number) => number}
 */
function tokenReader(s, programmer) {
  const rules = programmer ? PROGRAMMER_RULES : REAL_RULES;
  let openerFailsUntil = 0;
  return (pos) => {
    const first = s.charCodeAt(pos);
    for (const [rule, canStart] of rules) {
      if (!canStart(first) || (rule === FUNCTION_OPENER && pos < openerFailsUntil)) continue;
      rule.lastIndex = pos;
      if (rule.test(s)) return rule.lastIndex - pos;
      if (rule === FUNCTION_OPENER) openerFailsUntil = letterRunEnd(s, pos);
    }
    return s.codePointAt(pos) > 0xffff ? 2 : 1;
  };
}

function letterRunEnd(s, pos) {
  LETTERS.lastIndex = pos;
  return LETTERS.test(s) ? LETTERS.lastIndex : pos;
}

/**
 * @typedef {{start: number, end: number, text: string}} Token
 * @param {string} s
 * @param {boolean} [programmer] the programmer-mode rules; the current mode's by default
 * @returns {Token[]}
 */
export function tokens(s, programmer = isProgrammer()) {
  return tokensBetween(s, 0, s.length, programmer);
}

/**
 * The tokens of `s` that reach past `from` and start before `to` (at least
 * the one holding `from`), as `tokens(s)` cuts them. The walk starts at the
 * nearest point before `from` where a token surely begins, so its cost is
 * the stretch from there to `to`, not the length of `s`.
 * @returns {Token[]}
 */
export function tokensBetween(s, from, to, programmer = isProgrammer()) {
  const length = tokenReader(s, programmer);
  let pos = surelyTokenStart(s, from);
  let end = pos;
  while (pos < s.length && (end = pos + length(pos)) <= from) pos = end;
  const list = [];
  while (pos < s.length && (pos < to || list.length === 0)) {
    list.push({ start: pos, end, text: s.slice(pos, end) });
    pos = end;
    if (pos < s.length) end = pos + length(pos);
  }
  return list;
}

const isHexLetter = (c) => c >= 65 && c <= 70;
const codes = (text) => new Set([...text].map((c) => c.charCodeAt(0)));
// The letters that begin and end the words of word operators and NOT.
const WORD_STARTS = codes('AOXNRMm');
const WORD_ENDS = codes('DRLTd');
// Neighbouring letters in "Ans", "NOT" and the words of word operators.
const WORD_PAIRS = new Set('An ns NO OT AN ND OR XO NA RO OL MO OD mo od'.split(' '));
const OPENER_TAIL = /\d*\(/y;

/**
 * Whether two neighbouring characters can lie in one token, by any rule of
 * either kind of mode: where they can't, a token surely starts between them.
 * Errs towards true, which only makes the walks longer.
 */
function canJoin(a, b) {
  if (isSpace(a)) return WORD_STARTS.has(b);
  if (isSpace(b)) return WORD_ENDS.has(a);
  if (b === 43 || b === 45) return a === 69; // "+" or "-" only as an exponent's sign after "E"
  if (a === 43 || a === 45) return isDigit(b);
  if (isLetter(a)) return isLetter(b) || isDigit(b) || b === 40; // "log2(", "A1", "E5", words
  if (isDigit(a)) return isDigit(b) || isHexLetter(b) || b === 46 || b === 40; // "1.5E", "1F", "log2("
  if (a === 46) return isDigit(b) || b === 69; // ".5", "1.E3"
  if (a === 60 || a === 62) return b === a; // "<<", ">>"
  return a >= 0xd800 && a <= 0xdbff && b >= 0xdc00 && b <= 0xdfff; // a surrogate pair
}

/**
 * The last position at or before `pos` where a token surely starts (0 at
 * worst). Two letters lie in one token only in a function opener, a
 * hexadecimal run or a word, so between other letters a token starts unless
 * their run of letters goes on into an opener's digits and "(".
 */
function surelyTokenStart(s, pos) {
  if (pos >= s.length) return s.length;
  let i = Math.max(pos, 0);
  let runOpens = null; // for the run of letters being crossed, found once
  for (; i > 0; i--) {
    const a = s.charCodeAt(i - 1);
    const b = s.charCodeAt(i);
    if (!canJoin(a, b)) break;
    if (!isLetter(a) || !isLetter(b)) {
      runOpens = null;
      continue;
    }
    runOpens ??= runEndsInOpener(s, i);
    if (
      !runOpens &&
      !(isHexLetter(a) && isHexLetter(b)) &&
      !WORD_PAIRS.has(s.slice(i - 1, i + 1))
    ) {
      break;
    }
  }
  return i;
}

/** Whether the run of letters at `i` is followed by digits and "(", as in an opener. */
function runEndsInOpener(s, i) {
  OPENER_TAIL.lastIndex = letterRunEnd(s, i);
  return OPENER_TAIL.test(s);
}

/** Numbers are walked one character at a time, everything else a token at a time. */
export function isNumberLike(token, programmer = isProgrammer()) {
  return /^[\d.]/.test(token.text) || (programmer && HEX_RUN.test(token.text));
}

/** The caret position one step to the left of `pos`. */
export function prevBoundary(s, pos, programmer = isProgrammer()) {
  if (pos <= 0) return 0;
  const last = tokensBetween(s.slice(0, pos), pos - 1, pos, programmer).at(-1);
  return isNumberLike(last, programmer) ? pos - 1 : last.start;
}

/** The caret position one step to the right of `pos`. */
export function nextBoundary(s, pos, programmer = isProgrammer()) {
  const [next] = tokensBetween(s, pos, pos, programmer);
  if (!next || next.end <= pos) return s.length;
  return isNumberLike(next, programmer) ? pos + 1 : next.end;
}

const ASCII_LETTER = /[A-Za-z]/;
const HEX_DIGIT = /[0-9A-F]/;

/**
 * Start of the operand that ends at `end`, or −1 when none does (after an
 * operator, "(", a spelled-out constant, or at the start). An unmatched ")"
 * makes everything before it the operand.
 */
export function operandStart(s, end, programmer = isProgrammer()) {
  if (end <= 0) return -1;
  return programmer ? programmerOperandStart(s, end) : realOperandStart(s, end);
}

function realOperandStart(s, end) {
  let i = end;
  while (i > 0 && POSTFIXES.includes(s[i - 1])) i--;
  if (i === 0) return -1;
  const c = s[i - 1];
  if (c === ')') {
    const open = matchingOpen(s, i - 1);
    if (open < 0) return 0;
    return functionNameStart(s, open);
  }
  if (DIGIT_OR_POINT.test(c) || isExponentSign(s, i - 1)) return numeralStart(s, i);
  if (CONSTANT_GLYPHS.includes(c) && !ASCII_LETTER.test(s[i - 2] ?? '')) return i - 1;
  if (s.slice(0, i).endsWith('Ans')) return i - 3;
  return -1;
}

// The programmer language has no functions, postfixes or exponents: an
// operand is a group or a run of digits.
function programmerOperandStart(s, end) {
  const c = s[end - 1];
  if (c === ')') return Math.max(matchingOpen(s, end - 1), 0);
  if (!HEX_DIGIT.test(c)) return -1;
  let i = end;
  while (i > 0 && HEX_DIGIT.test(s[i - 1])) i--;
  return i;
}

/**
 * Start of the function name (letters, then digits) that ends at `open`, or
 * `open` when none does. Walked backwards, so a long run of letters costs
 * one pass.
 */
function functionNameStart(s, open) {
  let i = open;
  while (i > 0 && isDigit(s.charCodeAt(i - 1))) i--;
  let start = i;
  while (start > 0 && isLetter(s.charCodeAt(start - 1))) start--;
  return start < i ? start : open;
}

/** Index of the "(" that the ")" at `close` closes, or −1. */
function matchingOpen(s, close) {
  let depth = 0;
  for (let i = close; i >= 0; i--) {
    if (s[i] === ')') depth++;
    else if (s[i] === '(' && --depth === 0) return i;
  }
  return -1;
}

function isExponentSign(s, i) {
  return (s[i] === '+' || s[i] === '-') && s[i - 1] === 'E';
}

// Walks left over digits, points, "E" and an exponent's sign.
function numeralStart(s, end) {
  let i = end;
  while (i > 0 && (DIGIT_OR_POINT.test(s[i - 1]) || s[i - 1] === 'E' || isExponentSign(s, i - 1)))
    i--;
  return i;
}
