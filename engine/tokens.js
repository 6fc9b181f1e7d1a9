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

// The ASCII part of the table, indexed by character code, for speed.
const ASCII_OPERATORS = [];
for (const [ch, op] of OPERATORS)
  if (ch.charCodeAt(0) < 128) ASCII_OPERATORS[ch.charCodeAt(0)] = op;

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
      const op = c < 128 ? ASCII_OPERATORS[c] : OPERATORS.get(ch);
      if (op !== undefined) tokens.push({ t: 'op', v: op });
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
  let points = 0;
  for (; i < src.length; i++) {
    const c = src.charCodeAt(i);
    if (c === 46) points++;
    else if (!isDigit(c)) break;
  }
  if (points > 1) fail('syntax');
  const mantissa = src.slice(start, i);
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
  tokens.push({ t: 'num', v: numberValue(mantissa, exponent, hasE) });
  return i;
}

// The value of the longest leading part that is a decimal numeral.
function numberValue(mantissa, exponent, hasE) {
  if (mantissa === '.') return hasE ? NaN : 0;
  if (exponent === '') {
    const exact = shortDecimal(mantissa);
    if (exact >= 0) return exact;
  }
  return Number(mantissa + exponent);
}

// A numeral of up to 15 digits is an exact integer over an exact power of
// ten, and one division of exact operands rounds correctly. -1 otherwise.
function shortDecimal(text) {
  const digits = text.length - (text.includes('.') ? 1 : 0);
  if (digits > EXACT_DIGITS) return -1;
  let m = 0;
  let scale = 0;
  for (let i = 0; i < text.length; i++) {
    const c = text.charCodeAt(i);
    if (c === 46) scale = text.length - 1 - i;
    else m = m * 10 + (c - 48);
  }
  return scale === 0 ? m : m / POW10[scale];
}
