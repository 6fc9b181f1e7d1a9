// Reading a programmer-mode expression: numbers in the current base, the
// operator words (any letter case) and the operator characters.
import { fail } from './errors.js';

// Tried in this order at every position; the first the text continues with wins.
const WORDS = ['AND', 'OR', 'XOR', 'NOT', 'NAND', 'NOR', 'MOD', 'ROL', 'ROR', 'LSH', 'RSH'];

const CHARACTERS = new Map([
  ['+', '+'],
  ['-', '-'],
  ['−', '-'],
  ['*', '*'],
  ['×', '*'],
  ['/', '/'],
  ['÷', '/'],
  ['%', 'MOD'],
  ['(', '('],
  [')', ')'],
  ['&', 'AND'],
  ['|', 'OR'],
  ['~', 'NOT'],
]);

const SPACE = /\s/;

// Operator tokens carry no position, so one shared token per operator will do.
const OPERATOR_TOKENS = new Map(
  [...WORDS, ...CHARACTERS.values()].map((v) => [v, Object.freeze({ t: 'op', v })]),
);
const opToken = (v) => OPERATOR_TOKENS.get(v);
const isLetter = (c) => (c | 0x20) >= 97 && (c | 0x20) <= 122;

// Digits per chunk, so that a chunk's value stays below 2^53.
const CHUNK = { 2: 52, 8: 17, 10: 15, 16: 13 };

/**
 * @typedef {{ t: 'num', v: bigint } | { t: 'op', v: string }} ProgToken
 */

/** Value of a digit character, or -1. */
function digitValue(c) {
  if (c >= 48 && c <= 57) return c - 48;
  const lower = c | 0x20;
  return lower >= 97 && lower <= 102 ? lower - 87 : -1;
}

// ASCII-only case folding: locale-aware upper-casing can change a text's length.
function wordAt(src, i) {
  for (const word of WORDS) {
    let k = 0;
    while (k < word.length && (src.charCodeAt(i + k) & ~0x20) === word.charCodeAt(k)) k++;
    if (k === word.length) return word;
  }
  return null;
}

/**
 * @param {string} src a balanced text
 * @param {number} base 2, 8, 10 or 16
 * @param {number} bits the word's bit count
 * @param {boolean} [signed] numbers read signed (default) or as 0 … 2^bits − 1
 * @returns {ProgToken[]}
 */
export function tokenizeProgram(src, base, bits, signed = true) {
  const tokens = [];
  // Words that begin with a digit of this base end a number ("FFAND1").
  const digitWords = WORDS.filter((w) => isDigitOf(w.charCodeAt(0), base));
  let i = 0;
  while (i < src.length) {
    const c = src.charCodeAt(i);
    // Only a letter can begin a word; the test spares every other character the word list.
    const word = isLetter(c) ? wordAt(src, i) : null;
    if (word !== null) {
      tokens.push(opToken(word));
      i += word.length;
      continue;
    }
    if (isDigitOf(c, base)) {
      const start = i;
      do i++;
      while (
        i < src.length &&
        isDigitOf(src.charCodeAt(i), base) &&
        !startsWord(src, i, digitWords)
      );
      const pattern = readInteger(src.slice(start, i), base, bits);
      tokens.push({ t: 'num', v: signed ? BigInt.asIntN(bits, pattern) : pattern });
      continue;
    }
    if ((c === 60 || c === 62) && src.charCodeAt(i + 1) === c) {
      tokens.push(opToken(c === 60 ? 'LSH' : 'RSH'));
      i += 2;
      continue;
    }
    const op = CHARACTERS.get(src[i]);
    if (op !== undefined) tokens.push(opToken(op));
    else if (c !== 32 && !SPACE.test(src[i])) fail('syntax');
    i++;
  }
  return tokens;
}

function isDigitOf(c, base) {
  const d = digitValue(c);
  return d >= 0 && d < base;
}

function startsWord(src, i, words) {
  return words.length > 0 && words.includes(wordAt(src, i));
}

/** Digits in a base as the word's bit pattern, wrapped chunk by chunk (linear in their count). */
function readInteger(digits, base, bits) {
  const size = CHUNK[base];
  const big = BigInt(base);
  let v = 0n;
  for (let i = 0; i < digits.length; i += size) {
    const chunk = digits.slice(i, i + size);
    v = BigInt.asUintN(bits, v * big ** BigInt(chunk.length) + BigInt(parseInt(chunk, base)));
  }
  return v;
}
