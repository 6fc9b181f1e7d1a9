// Reading a real-number expression into tokens: numbers, names and the
// operator characters, with the typographic operators mapped to ASCII.
import { fail } from './errors.js';

/**
 * @typedef {{ t: 'num', v: number } | { t: 'id', v: string } | { t: 'op', v: string }} Token
 */

// Operator characters and the canonical operator each one reads as.
const OPERATORS = new Map([
  ['+', '+'],
  ['-', '-'],
  ['*', '*'],
  ['/', '/'],
  ['^', '^'],
  ['%', '%'],
  ['!', '!'],
  ['(', '('],
  [')', ')'],
  [',', ','],
  [';', ','],
  ['²', '²'],
  ['³', '³'],
  ['√', '√'],
  ['×', '*'],
  ['·', '*'],
  ['÷', '/'],
  ['−', '-'],
]);

// Operator tokens carry no position, so one shared token per operator will do.
const OPERATOR_TOKENS = new Map(
  [...new Set(OPERATORS.values())].map((v) => [v, Object.freeze({ t: 'op', v })]),
);
const tokenOf = (ch) => OPERATOR_TOKENS.get(OPERATORS.get(ch));
// The ASCII part of the table, indexed by character code, for speed.
const ASCII_TOKENS = [];
for (const ch of OPERATORS.keys())
  if (ch.charCodeAt(0) < 128) ASCII_TOKENS[ch.charCodeAt(0)] = tokenOf(ch);

// Greek letters that are names of one character each.
const GREEK_NAMES = new Set(['π', 'φ', 'τ']);

const SPACE = /\s/;

// Powers of ten that are exact doubles.
const POW10 = Array.from({ length: 23 }, (_, i) => Number(`1e${i}`));
// Numerals with at most this many digits have an exact integer mantissa.
const EXACT_DIGITS = 15;

const isDigit = (c) => c >= 48 && c <= 57;
const isLetter = (c) => (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
const isSign = (c) => c === 43 || c === 45;

/**
 * @param {string} src
 * @returns {Token[]}
 */
export function tokenize(src) {
  const tokens = [];
  let i = 0;
  while (i < src.length) {
    const c = src.charCodeAt(i);
    if (isDigit(c) || c === 46) {
      i = readNumber(src, i, tokens);
    } else if (isLetter(c)) {
      const start = i;
      do i++;
      while (i < src.length && (isLetter(src.charCodeAt(i)) || isDigit(src.charCodeAt(i))));
      tokens.push({ t: 'id', v: src.slice(start, i) });
    } else {
      const ch = src[i];
      const op = c < 128 ? ASCII_TOKENS[c] : tokenOf(ch);
      if (op !== undefined) tokens.push(op);
      else if (GREEK_NAMES.has(ch)) tokens.push({ t: 'id', v: ch });
      else if (c !== 32 && !SPACE.test(ch)) fail('syntax');
      i++;
    }
  }
  return tokens;
}

// A run of digits and points, then an exponent when "E" is followed by a
// sign or a digit. Returns the index after the number.
function readNumber(src, start, tokens) {
  let i = start;
  let point = -1;
  let mantissa = 0;
  for (; i < src.length; i++) {
    const c = src.charCodeAt(i);
    if (c === 46) {
      if (point >= 0) fail('syntax');
      point = i;
    } else if (isDigit(c)) {
      mantissa = mantissa * 10 + (c - 48);
    } else {
      break;
    }
  }
  const end = i;
  let exponent = '';
  let hasE = false;
  const next = src.charCodeAt(i + 1);
  if (src.charCodeAt(i) === 69 && (isSign(next) || isDigit(next))) {
    hasE = true;
    i++;
    const expStart = i;
    if (isSign(next)) i++;
    const digitsStart = i;
    while (i < src.length && isDigit(src.charCodeAt(i))) i++;
    if (i > digitsStart) exponent = 'e' + src.slice(expStart, i);
  }
  const digits = end - start - (point >= 0 ? 1 : 0);
  let value;
  if (digits === 0) value = hasE ? NaN : 0;
  else if (exponent === '' && digits <= EXACT_DIGITS) {
    // an exact integer over an exact power of ten: one correctly rounded division
    value = point < 0 ? mantissa : mantissa / POW10[end - point - 1];
  } else value = Number(src.slice(start, end) + exponent);
  tokens.push({ t: 'num', v: value });
  return i;
}
