// The public entry points of the real-number evaluator: calc, compile and
// parse, with their contexts and defaults. Whatever goes wrong inside
// reaches the caller as a fresh CalcError.
import { balance, readableText } from './balance.js';
import { clean } from './clean.js';
import { compileTree } from './compile.js';
import { fail, guarded } from './errors.js';
import { evaluate } from './evaluate.js';
import { parseTree } from './parser.js';

const CALC_DEFAULTS = Object.freeze({ angle: 'deg', ans: 0, vars: Object.freeze({}) });
const COMPILE_DEFAULTS = Object.freeze({ angle: 'rad', ans: 0, vars: undefined });

function context(ctx, defaults) {
  return {
    angle: ctx?.angle ?? defaults.angle,
    ans: ctx?.ans ?? defaults.ans,
    vars: ctx?.vars ?? defaults.vars,
  };
}

/**
 * The value of an expression, cleaned to 15 significant digits.
 * @param {string} src
 * @param {{ angle?: string, ans?: number, vars?: object }} [ctx]
 * @returns {number}
 */
export function calc(src, ctx) {
  return guarded(() => {
    const c = context(ctx, CALC_DEFAULTS);
    const value = evaluate(parseTree(balance(readableText(src)), c.vars), c);
    if (Number.isNaN(value)) fail('domain');
    if (!Number.isFinite(value)) fail('overflow');
    const cleaned = clean(value);
    // rounding the largest doubles to 15 digits can leave the double range
    return Number.isFinite(cleaned) ? cleaned : fail('overflow');
  });
}

/**
 * Reads a function of x once; the result never throws and returns the raw
 * value, not-a-number wherever evaluation fails.
 * @param {string} src
 * @param {{ angle?: string, ans?: number, vars?: object }} [ctx]
 * @returns {(x: number) => number}
 */
export function compile(src, ctx) {
  return guarded(() => {
    const c = context(ctx, COMPILE_DEFAULTS);
    c.vars = { x: 0, ...c.vars };
    return compileTree(parseTree(balance(readableText(src)), c.vars), c);
  });
}

/**
 * The syntax tree of an expression; the text is not balanced first.
 * @param {string} src
 * @param {object} [vars]
 */
export function parse(src, vars) {
  return guarded(() => parseTree(readableText(src), vars));
}
