// The arithmetic of the infix operators and of function application, shared
// by the tree walker and the compiled closures.
import { fail } from './errors.js';

export function divide(a, b) {
  if (b === 0) fail(a === 0 ? 'undefined' : 'divzero');
  return a / b;
}

/** Floored modulo: the result takes the divisor's sign. */
export function modulo(a, b) {
  if (b === 0) fail('divzero');
  return ((a % b) + b) % b;
}

// An exponent whose reciprocal lies this close to an odd integer is an odd root.
const ODD_ROOT_TOLERANCE = 1e-9;

/** a^b, with odd roots of negative bases: (-8)^(1/3) is -2. */
export function power(a, b) {
  // zero to a negative power is +∞ whatever the zero's sign
  if (a === 0 && b < 0) return Infinity;
  if (a < 0 && !Number.isInteger(b)) {
    const q = 1 / b;
    const n = Math.round(q);
    if (Math.abs(q - n) <= ODD_ROOT_TOLERANCE && Math.abs(n % 2) === 1) return -Math.pow(-a, b);
    fail('domain');
  }
  return Math.pow(a, b);
}

/** The percent rule: a + p% is a grown by p percent, a − p% shrunk by it. */
export const percentAdd = (a, p) => a * (1 + p / 100);
export const percentSubtract = (a, p) => a * (1 - p / 100);

export const BINARY = Object.freeze({
  '+': (a, b) => a + b,
  '-': (a, b) => a - b,
  '*': (a, b) => a * b,
  '/': divide,
  '^': power,
  mod: modulo,
});

/**
 * Applies a library function to evaluated arguments, after the count test.
 * @param {Function & { arity: number, angle?: boolean, list?: Function }} fn
 * @param {number[]} args
 * @param {string} angle
 */
export function applyFunction(fn, args, angle) {
  if (fn.angle) return fn(args.length > 0 ? args[0] : NaN, angle);
  if (args.length < fn.arity) fail('incomplete');
  if (fn.list) return fn.list(args);
  return fn.arity === 2 ? fn(args[0], args[1]) : fn.arity === 1 ? fn(args[0]) : fn();
}
