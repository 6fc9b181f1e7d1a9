// Turns a syntax tree into closures for the plotter, which evaluates one
// function thousands of times per redraw. Names, the angle unit and the
// count test are settled here once; subtrees that do not depend on x are
// evaluated here once; a call of the result only runs arithmetic.
import { fail } from './errors.js';
import { evaluate } from './evaluate.js';
import { FUNCTIONS } from './functions.js';
import { applyFunction, divide, modulo, percentAdd, percentSubtract, power } from './operators.js';

// Trees deeper than this are walked by the evaluator's loop instead, so that
// no call nests closures deeply enough to exhaust the stack.
const MAX_CLOSURE_DEPTH = 300;

// A subtree that fails on every call; the whole function then gives not-a-number.
const failing = () => fail('domain');

/**
 * @param {import('./parser.js').Node} tree
 * @param {import('./evaluate.js').Context} ctx with vars holding x
 * @returns {(x: number) => number}
 */
export function compileTree(tree, ctx) {
  let x = 0;
  const readX = () => x;
  const body =
    height(tree) > MAX_CLOSURE_DEPTH
      ? walker(tree, ctx, readX)
      : new Builder(ctx, readX).build(tree);
  return (value) => {
    try {
      x = Number(value);
      return body();
    } catch {
      return NaN;
    }
  };
}

function walker(tree, ctx, readX) {
  return () => {
    ctx.vars.x = readX();
    return evaluate(tree, ctx);
  };
}

// The tree's height, found without recursion.
function height(tree) {
  let max = 0;
  const stack = [tree, 1];
  while (stack.length > 0) {
    const depth = stack.pop();
    const node = stack.pop();
    max = Math.max(max, depth);
    for (const child of children(node)) stack.push(child, depth + 1);
  }
  return max;
}

function children(node) {
  switch (node.k) {
    case 'num':
    case 'var':
      return [];
    case 'fn':
      return node.args;
    case 'bin':
      return [node.a, node.b];
    default:
      return [node.a];
  }
}

class Builder {
  constructor(ctx, readX) {
    this.ctx = ctx;
    this.readX = readX;
    this.constancy = new Map();
  }

  /** Whether a subtree gives the same value on every call (remembered per node). */
  isConstant(node) {
    let constant = this.constancy.get(node);
    if (constant === undefined) {
      if (node.k === 'var') constant = node.name !== 'x';
      else if (node.k === 'fn' && node.name === 'rand') constant = false;
      else constant = children(node).every((child) => this.isConstant(child));
      this.constancy.set(node, constant);
    }
    return constant;
  }

  /** The closure of a subtree; a constant one yields its value or fails for good. */
  build(node) {
    if (this.isConstant(node)) {
      try {
        const c = evaluate(node, this.ctx);
        return Object.assign(() => c, { constant: c });
      } catch {
        return failing;
      }
    }
    switch (node.k) {
      case 'var':
        return this.readX;
      case 'group':
        return this.build(node.a);
      case 'neg': {
        const a = this.build(node.a);
        return () => -a();
      }
      case 'pct': {
        const a = this.build(node.a);
        return () => a() / 100;
      }
      case 'bin':
        return this.binary(node);
      default:
        return this.application(node);
    }
  }

  binary(node) {
    const { op, b } = node;
    const a = this.build(node.a);
    if (a === failing) return failing;
    if (b.k === 'pct' && (op === '+' || op === '-')) {
      const p = this.build(b.a);
      const apply = op === '+' ? percentAdd : percentSubtract;
      return p === failing ? failing : () => apply(a(), p());
    }
    const right = this.build(b);
    if (right === failing) return failing;
    return arithmetic(op, a, right);
  }

  application(node) {
    const fn = FUNCTIONS[node.name];
    const args = node.args.map((arg) => this.build(arg));
    if (args.length < fn.arity || args.includes(failing)) return failing;
    const angle = this.ctx.angle;
    // A list function takes every argument; the others ignore those past
    // their count, but a varying one must still run, as it may fail.
    if (fn.list || args.slice(fn.arity).some((arg) => arg.constant === undefined)) {
      return () =>
        applyFunction(
          fn,
          args.map((arg) => arg()),
          angle,
        );
    }
    const [a, b] = args;
    if (fn.angle) return () => fn(a(), angle);
    if (fn.arity === 0) return fn;
    return fn.arity === 1 ? () => fn(a()) : () => fn(a(), b());
  }
}

// x·x is what the power function gives for an exponent of 2, without the call.
const square = (v) => v * v;

// The closure of an infix operation, with a constant operand inlined.
function arithmetic(op, a, b) {
  const ca = a.constant;
  const cb = b.constant;
  switch (op) {
    case '+':
      if (cb !== undefined) return () => a() + cb;
      if (ca !== undefined) return () => ca + b();
      return () => a() + b();
    case '-':
      if (cb !== undefined) return () => a() - cb;
      if (ca !== undefined) return () => ca - b();
      return () => a() - b();
    case '*':
      if (cb !== undefined) return () => a() * cb;
      if (ca !== undefined) return () => ca * b();
      return () => a() * b();
    case '/':
      if (cb !== undefined && cb !== 0) return () => a() / cb;
      return () => divide(a(), b());
    case '^':
      if (cb === 2) return () => square(a());
      if (Number.isInteger(cb) && cb >= 0) return () => Math.pow(a(), cb);
      return () => power(a(), b());
    default:
      return () => modulo(a(), b());
  }
}
