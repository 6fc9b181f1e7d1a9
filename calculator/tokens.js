// Token boundaries of an expression, shared by caret movement, backspace, the
// expression display and the operand search. At each position the first rule
// that matches gives the token; the last rule takes any single character, so
// the tokens cover the text without gaps.
import { isProgrammer } from './state.js';

const COMMON_RULES = [
  /\s(?:AND|OR|XOR|NAND|NOR|ROL|ROR|MOD|mod)\s/y, // word operator with both its spaces
  /NOT\s/y,
  /<</y,
  />>/y,
];

const REAL_RULES = [
  ...COMMON_RULES,
  /[A-Za-z]+\d*\(/y, // function opener: sin( log2(
  /Ans/y,
  /\d+(?:\.\d*)?(?:E[+-]?\d*)?/y,
  /\.\d+(?:E[+-]?\d*)?/y,
  /[0-9A-F]+/y,
  /./suy, // one code point, so a caret never splits a surrogate pair
];

const PROGRAMMER_RULES = [...COMMON_RULES, /[0-9A-F]+/y, /./suy];

const HEX_RUN = /^[0-9A-F]+$/;

/**
 * @typedef {{start: number, end: number, text: string}} Token
 * @param {string} s
 * @param {boolean} [programmer] the programmer-mode rules; the current mode's by default
 * @returns {Token[]}
 */
export function tokens(s, programmer = isProgrammer()) {
  const rules = programmer ? PROGRAMMER_RULES : REAL_RULES;
  const list = [];
  let pos = 0;
  while (pos < s.length) {
    const text = matchAt(rules, s, pos);
    list.push({ start: pos, end: pos + text.length, text });
    pos += text.length;
  }
  return list;
}

function matchAt(rules, s, pos) {
  for (const rule of rules) {
    rule.lastIndex = pos;
    const match = rule.exec(s);
    if (match) return match[0];
  }
  return s[pos]; // unreachable: the last rule takes any character
}

/** Numbers are walked one character at a time, everything else a token at a time. */
export function isNumberLike(token, programmer = isProgrammer()) {
  return /^[\d.]/.test(token.text) || (programmer && HEX_RUN.test(token.text));
}

/** The caret position one step to the left of `pos`. */
export function prevBoundary(s, pos, programmer = isProgrammer()) {
  const list = tokens(s.slice(0, pos), programmer);
  const last = list.at(-1);
  if (!last) return 0;
  return isNumberLike(last, programmer) ? pos - 1 : last.start;
}

/** The caret position one step to the right of `pos`. */
export function nextBoundary(s, pos, programmer = isProgrammer()) {
  const next = tokens(s, programmer).find((token) => token.end > pos);
  if (!next) return s.length;
  return isNumberLike(next, programmer) ? pos + 1 : next.end;
}

const POSTFIXES = '²³!%';
const CONSTANT_GLYPHS = 'πφτe';
const DIGIT_OR_POINT = /[\d.]/;
const ASCII_LETTER = /[A-Za-z]/;
const HEX_DIGIT = /[0-9A-F]/;
const FUNCTION_NAME_END = /[A-Za-z]+\d*$/;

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
    const name = FUNCTION_NAME_END.exec(s.slice(0, open));
    return name ? open - name[0].length : open;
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
