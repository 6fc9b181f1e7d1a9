// Prints how fast the engine evaluates, side by side with two well-known
// JavaScript evaluators on the same expressions. Figures, not a test.
import { Parser } from 'expr-eval';
import { compile as mathCompile, evaluate as mathEvaluate } from 'mathjs';
import { MAX_LENGTH } from '../engine/balance.js';
import * as Engine from '../engine/index.js';
import { EXPRESSIONS, FUNCTION_OF_X, handWritten } from './engine-expressions.mjs';

const CALC_ROUNDS = 3000;
const COMPILED_CALLS = 1_000_000;
// Each contender runs in this many batches, interleaved with the others, and
// the fastest batch counts: other work on the machine only ever slows a batch.
const BATCHES = 7;

function timeBatch(run, calls) {
  let sink = 0;
  const start = process.hrtime.bigint();
  for (let i = 0; i < calls; i++) sink += run(i);
  const ns = Number(process.hrtime.bigint() - start) / calls;
  if (Number.isNaN(sink)) console.warn('(a result was not a number)');
  return ns;
}

/**
 * Nanoseconds per call for each contender (name → run(i)), after a warm-up.
 * @param {Record<string, (i: number) => number>} contenders
 * @param {Record<string, number>} calls per batch, by contender
 */
function measure(contenders, calls) {
  const best = {};
  for (const [name, run] of Object.entries(contenders)) {
    timeBatch(run, Math.ceil(calls[name] / 10));
    best[name] = Infinity;
  }
  for (let b = 0; b < BATCHES; b++) {
    for (const [name, run] of Object.entries(contenders)) {
      best[name] = Math.min(best[name], timeBatch(run, calls[name]));
    }
  }
  return best;
}

function checkAgreement() {
  const exprParser = new Parser();
  for (const e of EXPRESSIONS) {
    const ours = Engine.calc(e.engine, { angle: 'rad' });
    const others = [mathEvaluate(e.mathjs), exprParser.evaluate(e.exprEval)];
    for (const v of others) {
      if (Math.abs(v - ours) > 1e-9 * Math.max(1, Math.abs(ours))) {
        throw new Error(`evaluators disagree on ${e.engine}: ${ours} vs ${v}`);
      }
    }
  }
}

function row(label, ns, floor) {
  const ratio = floor === undefined ? '' : `${(ns / floor).toFixed(2)}×`;
  console.log(`  ${label.padEnd(34)} ${ns.toFixed(1).padStart(10)} ns/call  ${ratio}`);
}

function benchCalc() {
  const n = EXPRESSIONS.length;
  const ctx = { angle: 'rad' };
  const engineText = EXPRESSIONS.map((e) => e.engine);
  const mathText = EXPRESSIONS.map((e) => e.mathjs);
  const exprText = EXPRESSIONS.map((e) => e.exprEval);
  const calls = n * CALC_ROUNDS;
  // mathjs is an order of magnitude slower; fewer calls keep the run short
  const { engine, mathjs, exprEval } = measure(
    {
      engine: (i) => Engine.calc(engineText[i % n], ctx),
      mathjs: (i) => mathEvaluate(mathText[i % n]),
      exprEval: (i) => Parser.evaluate(exprText[i % n]),
    },
    { engine: calls, mathjs: calls / 10, exprEval: calls },
  );
  console.log(`calc on ${n} typical expressions (text to value, best of ${BATCHES} batches):`);
  row('Engine.calc', engine, engine);
  row('mathjs evaluate', mathjs, engine);
  row('expr-eval Parser.evaluate', exprEval, engine);
  console.log(
    `  Engine.calc is ${(mathjs / engine).toFixed(1)}× as fast as mathjs and ` +
      `${(exprEval / engine).toFixed(1)}× as fast as expr-eval`,
  );
}

function benchCompiled() {
  const f = FUNCTION_OF_X;
  const engine = Engine.compile(f.engine);
  const mathjs = mathCompile(f.mathjs);
  const scope = { x: 0 };
  const exprEval = new Parser().parse(f.exprEval).toJSFunction('x');
  const xAt = (i) => -10 + (i % 2000) / 100;
  const calls = COMPILED_CALLS;
  const { floor, ours, theirs, js } = measure(
    {
      floor: (i) => handWritten(xAt(i)),
      ours: (i) => engine(xAt(i)),
      theirs: (i) => {
        scope.x = xAt(i);
        return mathjs.evaluate(scope);
      },
      js: (i) => exprEval(xAt(i)),
    },
    { floor: calls, ours: calls, theirs: calls / 10, js: calls },
  );
  console.log(
    `\ncompiled ${f.engine}, batches of ${calls} calls (mathjs ${calls / 10}), ` +
      `ratio to the hand-written floor:`,
  );
  row('hand-written arrow function', floor, floor);
  row('Engine.compile', ours, floor);
  row('mathjs compile().evaluate', theirs, floor);
  row('expr-eval toJSFunction', js, floor);
}

// Long texts of one repeated piece, at the longest length the engine reads
// and at a megabyte: the time to the value or the failure.
const MEGABYTE = 1 << 20;
const real = (piece, tail = '') => ({
  run: (src) => Engine.calc(src, { vars: { x: 1 } }),
  piece,
  tail,
});
const integer = (piece, tail = '') => ({
  run: (src) => Engine.progCalc(src, 16, 'qword'),
  piece,
  tail,
});
const HEAVY_TEXTS = {
  'run-together e': real('e'),
  'run-together x (a variable)': real('x'),
  'run-together pi': real('pi'),
  'a sum': real('1+', '1'),
  factorials: real('1!'),
  'open parentheses': real('('),
  digits: real('9'),
  spaces: real(' '),
  'programmer: a sum': integer('1+', '1'),
  'programmer: closing parentheses': integer(')'),
  'programmer: spaces': integer(' '),
  'programmer: hexadecimal digits': integer('F'),
};
const HEAVY_ROUNDS = 3;

/** The piece repeated, then the tail, at most `length` characters in all. */
const longText = ({ piece, tail }, length) =>
  piece.repeat(Math.floor((length - tail.length) / piece.length)) + tail;

function benchHeavy() {
  for (const length of [MAX_LENGTH, MEGABYTE]) {
    console.log(`
${length} characters of one piece (best of ${HEAVY_ROUNDS}):`);
    for (const [name, text] of Object.entries(HEAVY_TEXTS)) {
      const src = longText(text, length);
      let best = Infinity;
      let outcome;
      for (let r = 0; r < HEAVY_ROUNDS; r++) {
        const start = performance.now();
        try {
          outcome = text.run(src);
        } catch (err) {
          outcome = err.code;
        }
        best = Math.min(best, performance.now() - start);
      }
      console.log(`  ${name.padEnd(34)} ${best.toFixed(1).padStart(10)} ms  (${outcome})`);
    }
  }
}

checkAgreement();
console.log(`node ${process.version}\n`);
benchCalc();
benchCompiled();
benchHeavy();
