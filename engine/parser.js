// The grammar of real-number expressions: recursive descent, one method per
// level, loosest first. The tree's node kinds are num, group, var, neg, pct,
// fn and bin.
import { CONSTANTS } from './constants.js';
import { fail } from './errors.js';
import { FUNCTIONS } from './functions.js';
import { ANSWER_NAMES, isVariable, splitNames } from './names.js';
import { tokenize } from './tokens.js';

/**
 * @typedef {{ k: 'num', v: number } | { k: 'group' | 'neg' | 'pct', a: Node }
 *   | { k: 'var', name: string } | { k: 'fn', name: string, args: Node[] }
 *   | { k: 'bin', op: string, a: Node, b: Node }} Node
 */

// Deeper nesting (parentheses, calls, roots, exponents, functions applied
// without parentheses) fails as "overflow", the kind for "too large to hold".
// At this depth reading and evaluating use about a third of V8's default stack.
export const MAX_NESTING = 256;

/**
 * Reads an expression (not balanced here) into its syntax tree.
 * @param {string} src
 * @param {object} [vars] variable name → number
 * @returns {Node}
 */
export function parseTree(src, vars) {
  const tokens = splitNames(tokenize(src), vars);
  if (tokens.length === 0) fail('empty');
  const parser = new Parser(tokens, vars);
  const tree = parser.expr();
  if (parser.pos < tokens.length) fail('syntax');
  return tree;
}

const bin = (op, a, b) => ({ k: 'bin', op, a, b });

// The leaves of constants and Ans are the same everywhere, so each is made
// once: a megabyte of run-together "e"s then costs no leaf of its own.
const CONSTANT_LEAVES = new Map(
  Object.entries(CONSTANTS).map(([name, v]) => [name, Object.freeze({ k: 'num', v })]),
);
const ANSWER_LEAF = Object.freeze({ k: 'var', name: 'Ans' });
const call = (name, args) => ({ k: 'fn', name, args });

// Tokens that start a bare power, read as implicit multiplication.
const startsPower = (tok) => tok.t !== 'op' || tok.v === '(' || tok.v === '√';

class Parser {
  constructor(tokens, vars) {
    this.tokens = tokens;
    this.vars = vars;
    this.pos = 0;
    this.depth = 0;
  }

  peek() {
    return this.tokens[this.pos];
  }

  isOp(v) {
    const tok = this.tokens[this.pos];
    return tok !== undefined && tok.t === 'op' && tok.v === v;
  }

  // Brackets a nested operand; leave() is skipped on failure, which ends the reading anyway.
  enter() {
    if (++this.depth > MAX_NESTING) fail('overflow');
  }

  leave(node) {
    this.depth--;
    return node;
  }

  expr() {
    let node = this.term();
    for (let tok = this.peek(); tok?.t === 'op' && (tok.v === '+' || tok.v === '-');) {
      this.pos++;
      node = bin(tok.v, node, this.term());
      tok = this.peek();
    }
    return node;
  }

  term() {
    let node = this.unary();
    for (let tok = this.peek(); tok !== undefined; tok = this.peek()) {
      if (tok.t === 'op' && (tok.v === '*' || tok.v === '/')) {
        this.pos++;
        node = bin(tok.v, node, this.unary());
      } else if (tok.t === 'id' && tok.v === 'mod') {
        this.pos++;
        node = bin('mod', node, this.unary());
      } else if (startsPower(tok)) {
        node = bin('*', node, this.power());
      } else {
        break;
      }
    }
    return node;
  }

  // Signs are counted in a loop, so a pile of them costs no stack.
  unary() {
    let negations = 0;
    for (let tok = this.peek(); tok?.t === 'op' && (tok.v === '-' || tok.v === '+');) {
      if (tok.v === '-') negations++;
      tok = this.tokens[++this.pos];
    }
    let node = this.power();
    for (; negations > 0; negations--) node = { k: 'neg', a: node };
    return node;
  }

  power() {
    const base = this.postfix();
    if (!this.isOp('^')) return base;
    this.pos++;
    this.enter();
    return bin('^', base, this.leave(this.unary()));
  }

  postfix() {
    let node = this.primary();
    for (let tok = this.peek(); tok?.t === 'op'; tok = this.peek()) {
      if (tok.v === '!') node = call('fact', [node]);
      else if (tok.v === '%') node = { k: 'pct', a: node };
      else if (tok.v === '²') node = bin('^', node, { k: 'num', v: 2 });
      else if (tok.v === '³') node = bin('^', node, { k: 'num', v: 3 });
      else break;
      this.pos++;
    }
    return node;
  }

  primary() {
    const tok = this.peek();
    if (tok === undefined) fail('incomplete');
    if (tok.t === 'num') {
      this.pos++;
      return { k: 'num', v: tok.v };
    }
    if (tok.t === 'id') return this.named(tok.v);
    if (tok.v === '(') return this.group();
    if (tok.v === '√') {
      this.pos++;
      this.enter();
      return call('sqrt', [this.leave(this.postfix())]);
    }
    return fail(tok.v === ')' ? 'syntax' : 'incomplete');
  }

  group() {
    this.pos++;
    if (this.pos === this.tokens.length) fail('incomplete');
    this.enter();
    const inner = this.leave(this.expr());
    this.close();
    return { k: 'group', a: inner };
  }

  // A closing ")" is taken; one missing at the very end is accepted.
  close() {
    if (this.isOp(')')) this.pos++;
    else if (this.pos < this.tokens.length) fail('syntax');
  }

  named(name) {
    if (Object.hasOwn(FUNCTIONS, name)) return this.application(name);
    this.pos++;
    if (CONSTANT_LEAVES.has(name)) return CONSTANT_LEAVES.get(name);
    if (ANSWER_NAMES.has(name)) return ANSWER_LEAF;
    if (isVariable(this.vars, name)) return { k: 'var', name };
    return fail('unknown');
  }

  application(name) {
    const tok = this.tokens[++this.pos];
    if (tok === undefined) fail('incomplete');
    this.enter();
    if (tok.t === 'op' && tok.v === '(') return this.leave(this.callArguments(name));
    if (tok.t !== 'op' || tok.v === '√') return call(name, [this.leave(this.power())]);
    if (tok.v !== '-') fail('incomplete');
    this.pos++;
    return call(name, [{ k: 'neg', a: this.leave(this.power()) }]);
  }

  callArguments(name) {
    this.pos++;
    const args = [];
    if (this.isOp(')')) {
      this.pos++;
      return call(name, args);
    }
    args.push(this.expr());
    while (this.isOp(',')) {
      this.pos++;
      args.push(this.expr());
    }
    this.close();
    return call(name, args);
  }
}
