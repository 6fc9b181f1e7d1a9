// The programmer-mode evaluator: fixed-width two's-complement integers as
// BigInt, every literal and every result wrapped to the word at once. The
// grammar is read into postfix code, which a loop then runs, so evaluation
// needs no recursion and reading errors always come before arithmetic ones.
// The unsigned reading wraps into 0 … 2^n − 1 instead: the bit patterns of
// +, −, ×, the bitwise operators and rotations come out the same, while
// division, MOD and >> become unsigned and no shift count is negative.
import { balance, readableText } from './balance.js';
import { fail, guarded } from './errors.js';
import { MAX_NESTING } from './parser.js';
import { tokenizeProgram } from './programmer-tokens.js';
import { radix, wordBits } from './word.js';

// Binary levels, loosest first; each is left-associative.
const LEVELS = [
  new Set(['OR', 'NOR']),
  new Set(['XOR']),
  new Set(['AND', 'NAND']),
  new Set(['LSH', 'RSH', 'ROL', 'ROR']),
  new Set(['+', '-']),
  new Set(['*', '/', 'MOD']),
];

const PREFIX = { '-': 'NEG', NOT: 'NOT' };

/**
 * @typedef {object} ProgOptions
 * @property {boolean} [unsigned] read the word as 0 … 2^n − 1 (default: signed)
 */

/**
 * The value of a programmer-mode expression: an integer of the word, signed
 * unless the options ask for the unsigned reading.
 * @param {string} src
 * @param {number} base 16, 10, 8 or 2
 * @param {string} word qword, dword, word or byte
 * @param {ProgOptions} [options]
 * @returns {bigint}
 */
export function progCalc(src, base, word, options) {
  return guarded(() => evaluateProgram(src, base, word, options));
}

/** progCalc without the conversion of what it throws (for the engine's own tests). */
export function evaluateProgram(src, base, word, options) {
  const bits = wordBits(word);
  const signed = options?.unsigned !== true;
  const tokens = tokenizeProgram(balance(readableText(src)), radix(base), bits, signed);
  if (tokens.length === 0) fail('empty');
  const fit = signed ? (v) => BigInt.asIntN(bits, v) : (v) => BigInt.asUintN(bits, v);
  return run(new Reader(tokens).program(), bits, fit);
}

class Reader {
  constructor(tokens) {
    this.tokens = tokens;
    this.pos = 0;
    this.depth = 0;
    this.code = [];
  }

  program() {
    this.level(0);
    if (this.pos < this.tokens.length) fail('syntax');
    return this.code;
  }

  level(i) {
    if (i === LEVELS.length) return this.un();
    this.level(i + 1);
    for (let tok = this.tokens[this.pos]; tok?.t === 'op' && LEVELS[i].has(tok.v);) {
      this.pos++;
      this.level(i + 1);
      this.code.push(tok.v);
      tok = this.tokens[this.pos];
    }
  }

  // Prefixes are gathered in a loop and applied innermost first.
  un() {
    const prefixes = [];
    for (let tok = this.tokens[this.pos]; tok?.t === 'op' && PREFIX[tok.v];) {
      prefixes.push(PREFIX[tok.v]);
      tok = this.tokens[++this.pos];
    }
    this.prim();
    for (let i = prefixes.length - 1; i >= 0; i--) this.code.push(prefixes[i]);
  }

  prim() {
    const tok = this.tokens[this.pos];
    if (tok === undefined) fail('incomplete');
    this.pos++;
    if (tok.t === 'num') {
      this.code.push(tok.v);
      return;
    }
    if (tok.v !== '(') fail('syntax');
    if (++this.depth > MAX_NESTING) fail('overflow');
    this.level(0);
    this.depth--;
    const next = this.tokens[this.pos];
    if (next?.t === 'op' && next.v === ')') this.pos++;
    else if (next !== undefined) fail('syntax');
  }
}

// `fit` wraps a result into the word's reading; unsigned operands make the
// quotient, the remainder and the right shift unsigned by themselves.
function run(code, bits, fit) {
  const stack = [];
  for (const step of code) {
    if (typeof step === 'bigint') {
      stack.push(step);
    } else if (step === 'NEG' || step === 'NOT') {
      const a = stack.pop();
      stack.push(fit(step === 'NEG' ? -a : ~a));
    } else {
      const b = stack.pop();
      const a = stack.pop();
      stack.push(fit(OPERATIONS[step](a, b, bits)));
    }
  }
  return stack[0];
}

function quotient(a, b) {
  if (b === 0n) fail('divzero');
  return a / b;
}

function remainder(a, b) {
  if (b === 0n) fail('divzero');
  return a % b;
}

// Shifting by the word's width or more moves every bit out, so counts are
// capped there and 2 to the power of a huge count is never formed.
function shiftLeft(a, count, bits) {
  const w = BigInt(bits);
  if (count < 0n) return a >> (-count < w ? -count : w);
  return count < w ? a << count : 0n;
}

function rotate(a, count, bits, left) {
  const w = BigInt(bits);
  const n = ((count % w) + w) % w;
  const u = BigInt.asUintN(bits, a);
  const back = (w - n) % w;
  return left ? (u << n) | (u >> back) : (u >> n) | (u << back);
}

const OPERATIONS = {
  OR: (a, b) => a | b,
  NOR: (a, b) => ~(a | b),
  XOR: (a, b) => a ^ b,
  AND: (a, b) => a & b,
  NAND: (a, b) => ~(a & b),
  LSH: (a, b, bits) => shiftLeft(a, b, bits),
  RSH: (a, b, bits) => shiftLeft(a, -b, bits),
  ROL: (a, b, bits) => rotate(a, b, bits, true),
  ROR: (a, b, bits) => rotate(a, b, bits, false),
  '+': (a, b) => a + b,
  '-': (a, b) => a - b,
  '*': (a, b) => a * b,
  '/': quotient,
  MOD: remainder,
};
