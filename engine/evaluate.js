// Walks a syntax tree to its value. Operands are evaluated before their
// node, left before right. The first operand of every node is reached by a
// loop rather than by recursion, so long chains (a sum of thousands of
// terms, a pile of signs or postfixes, nested groups) cost no stack; only
// right operands and later arguments recurse, and the reader's nesting
// limit bounds those.
import { fail } from './errors.js';
import { FUNCTIONS } from './functions.js';
import { BINARY, applyFunction, percentAdd, percentSubtract } from './operators.js';

/**
 * @typedef {{ angle: string, ans: number, vars: object }} Context
 */

/**
 * @param {import('./parser.js').Node} root
 * @param {Context} ctx
 * @returns {number}
 */
export function evaluate(root, ctx) {
  if (root.k === 'num') return root.v;
  const spine = [];
  let node = root;
  for (let first = firstOperand(node); first !== null; first = firstOperand(node)) {
    spine.push(node);
    node = first;
  }
  let value =
    node.k === 'fn' ? applyFunction(FUNCTIONS[node.name], [], ctx.angle) : leaf(node, ctx);
  for (let i = spine.length - 1; i >= 0; i--) value = complete(spine[i], value, ctx);
  return value;
}

function firstOperand(node) {
  switch (node.k) {
    case 'num':
    case 'var':
      return null;
    case 'fn':
      return node.args.length > 0 ? node.args[0] : null;
    default:
      return node.a;
  }
}

function leaf(node, ctx) {
  if (node.k === 'num') return node.v;
  const value = node.name === 'Ans' ? ctx.ans : ctx.vars?.[node.name];
  return typeof value === 'number' ? value : fail('unknown');
}

// Finishes a node whose first operand has the value `a`.
function complete(node, a, ctx) {
  switch (node.k) {
    case 'group':
      return a;
    case 'neg':
      return -a;
    case 'pct':
      return a / 100;
    case 'bin':
      return binary(node, a, ctx);
    default:
      return application(node, a, ctx);
  }
}

function binary(node, a, ctx) {
  const { op, b } = node;
  if (b.k === 'pct' && (op === '+' || op === '-')) {
    const p = evaluate(b.a, ctx);
    return op === '+' ? percentAdd(a, p) : percentSubtract(a, p);
  }
  return BINARY[op](a, evaluate(b, ctx));
}

function application(node, first, ctx) {
  const args = [first];
  for (let i = 1; i < node.args.length; i++) args.push(evaluate(node.args[i], ctx));
  return applyFunction(FUNCTIONS[node.name], args, ctx.angle);
}
