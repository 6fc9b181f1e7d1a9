// Whether a result is exact: the expression is evaluated a second time in
// rational arithmetic and its value compared with the double's digits. The
// four operations, integer powers, percentages, roots of exact powers, the
// integer functions and the angles with rational sines count; anything else
// (π, logarithms, an irrational root, an answer not known to be exact) makes
// the result "not exact". The check keeps to a budget of number size, text
// length and time and answers "not exact" rather than stall.
import { balance, sourceText } from './balance.js';
import { CONSTANTS } from './constants.js';
import { parseTree } from './parser.js';
import { EXACT_FUNCTIONS, rootOf } from './exact-functions.js';
import {
  OVER_BUDGET,
  arithmetic,
  decimalValue,
  doubleDecimal,
  equal,
  isInteger,
} from './rational.js';

// The text length and number size bound the work; the time is a backstop
// for a machine too busy to do even that.
export const EXACT_BUDGET = Object.freeze({ bits: 8192, ms: 250, chars: 10000 });

// Leaves with these values are constants (or numerals that equal one to the
// last digit, which then count as not exact: a rare and safe miss).
const CONSTANT_VALUES = new Set(Object.values(CONSTANTS));

const isDigit = (c) => c >= 48 && c <= 57;
const isLetter = (c) => (c >= 65 && c <= 90) || (c >= 97 && c <= 122);
const isSign = (c) => c === 43 || c === 45;

// The end of the numeral at `start`, read as the tokenizer reads it.
function numeralEnd(src, start) {
  let i = start;
  while (i < src.length && (isDigit(src.charCodeAt(i)) || src.charCodeAt(i) === 46)) i++;
  const next = src.charCodeAt(i + 1);
  if (src.charCodeAt(i) === 69 && (isSign(next) || isDigit(next))) {
    i += isSign(next) ? 2 : 1;
    while (i < src.length && isDigit(src.charCodeAt(i))) i++;
  }
  return i;
}

// A numeral is faithful when its double's shortest text has its exact value,
// so that the tree's leaf (a double) stands for what was typed.
function faithful(numeral) {
  const typed = decimalValue(numeral);
  const read = doubleDecimal(Number(numeral.replace('E', 'e')));
  return typed !== null && read !== null && equal(typed, read);
}

function numeralsFaithful(src, clock) {
  for (let i = 0; i < src.length;) {
    const c = src.charCodeAt(i);
    if (isDigit(c) || c === 46) {
      const end = numeralEnd(src, i);
      if (!faithful(src.slice(i, end))) return false;
      clock.tick();
      i = end;
    } else if (isLetter(c)) {
      do i++;
      while (i < src.length && (isLetter(src.charCodeAt(i)) || isDigit(src.charCodeAt(i))));
    } else {
      i++;
    }
  }
  return true;
}

function clockOf(ms) {
  const deadline = Date.now() + ms;
  let steps = 0;
  return {
    tick() {
      if ((++steps & 63) === 0 && Date.now() > deadline) throw OVER_BUDGET;
    },
  };
}

function children(node) {
  switch (node.k) {
    case 'num':
    case 'var':
      return [];
    case 'bin':
      return [node.a, node.b];
    case 'fn':
      return node.args;
    default:
      return [node.a];
  }
}

function leafValue(node, ctx) {
  if (node.k === 'num') {
    if (CONSTANT_VALUES.has(node.v)) throw OVER_BUDGET;
    return doubleDecimal(node.v) ?? fail();
  }
  if (node.name === 'Ans' && ctx.ansExact === true && Number.isFinite(ctx.ans)) {
    return doubleDecimal(ctx.ans) ?? fail();
  }
  return fail();
}

function fail() {
  throw OVER_BUDGET;
}

/** a^b with b rational: integer powers, and powers of exact roots. */
function power(R, a, b) {
  if (isInteger(b)) return R.pow(a, b.n);
  // a negative base takes odd roots only, as the double evaluator does
  if (a.n < 0n && b.n !== 1n && b.n !== -1n) fail();
  return R.pow(rootOf(R, a, R.int(b.d)) ?? fail(), b.n);
}

const HUNDRED = { n: 100n, d: 1n };

function binary(R, node, a, b) {
  // a + p% is a grown by p percent: b already holds p/100
  if (node.b.k === 'pct' && (node.op === '+' || node.op === '-')) {
    const change = R.mul(a, b);
    return node.op === '+' ? R.add(a, change) : R.sub(a, change);
  }
  switch (node.op) {
    case '+':
      return R.add(a, b);
    case '-':
      return R.sub(a, b);
    case '*':
      return R.mul(a, b);
    case '/':
      return R.div(a, b);
    case '^':
      return power(R, a, b);
    default:
      return EXACT_FUNCTIONS.mod(R, [a, b]) ?? fail();
  }
}

function apply(R, node, values, ctx) {
  switch (node.k) {
    case 'num':
    case 'var':
      return leafValue(node, ctx);
    case 'group':
      return values[0];
    case 'neg':
      return R.neg(values[0]);
    case 'pct':
      return R.div(values[0], HUNDRED);
    case 'bin':
      return binary(R, node, values[0], values[1]);
    default: {
      const fn = EXACT_FUNCTIONS[node.name];
      return (fn && fn(R, values, ctx.angle)) ?? fail();
    }
  }
}

// Post-order walk with a stack of its own, so no depth costs the call stack.
function exactTree(root, ctx, R, clock) {
  const stack = [{ node: root, values: [] }];
  for (;;) {
    const top = stack[stack.length - 1];
    const kids = children(top.node);
    if (top.values.length < kids.length) {
      stack.push({ node: kids[top.values.length], values: [] });
      continue;
    }
    stack.pop();
    const value = apply(R, top.node, top.values, ctx);
    clock.tick();
    if (stack.length === 0) return value;
    stack[stack.length - 1].values.push(value);
  }
}

/**
 * Whether `value`, the double the evaluator gave for `src`, is the exact
 * value of the expression: true only when the exact rational value is found
 * within the budget and equals the value's shortest decimal text.
 * @param {string} src
 * @param {number} value
 * @param {{ angle?: string, ans?: number, ansExact?: boolean,
 *   budget?: { bits: number, ms: number, chars: number } }} [ctx]
 * @returns {boolean}
 */
export function isExact(src, value, ctx = {}) {
  const budget = ctx.budget ?? EXACT_BUDGET;
  const text = sourceText(src);
  if (!Number.isFinite(value) || text.length > budget.chars) return false;
  try {
    const clock = clockOf(budget.ms);
    if (!numeralsFaithful(text, clock)) return false;
    const tree = parseTree(balance(text));
    const exact = exactTree(tree, { angle: 'deg', ...ctx }, arithmetic(budget.bits), clock);
    const shown = doubleDecimal(value);
    return shown !== null && equal(exact, shown);
  } catch {
    // over budget, or anything the evaluator would have refused
    return false;
  }
}
