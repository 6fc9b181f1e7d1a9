// A negative answer, memory value or history result carried into the next
// expression keeps its meaning: bracketed where something that binds tighter
// than its sign is attached, bare where the reading is the same.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { PROGRAMMER_ENTRY, act, calc, run, setUp } from './harness.js';

/**
 * Runs the actions, then equals; returns the expression typed and what equals
 * gave: the answer, or the error kind.
 */
function typedAndEvaluated(record, actions) {
  setUp(record);
  run(actions);
  const typed = calc.expr;
  const outcome = act('eq');
  const value = calc.done ? (record.settings?.mode === 'programmer' ? calc.progAns : calc.ans) : 0;
  return [typed, outcome === 'equals' ? value : calc.error];
}

const finished = (ans, expr = '0-1') => ({ expr, done: true, ans });

test('real modes: a negative answer goes in brackets under a power, postfix or wrap', () => {
  // [starting record, actions, expression typed, result of equals]
  const cases = [
    [finished(-5), 'post:²', '(-5)²', 25],
    [finished(-2), 'post:³', '(-2)³', -8],
    [finished(-5), 'post:!', '(-5)!', 'domain'],
    [finished(-50), 'post:%', '(-50)%', -0.5],
    [finished(-8), 'op:^ d:2', '(-8)^2', 64],
    [finished(-16), 'pre:^(1/ d:2', '(-16)^(1/2', 'domain'],
    [finished(-4), 'wrap:sqrt', 'sqrt((-4))', 'domain'],
    [finished(-5), 'wrap:inv', '(1/(-5))', -0.2],
    [finished(-1.5e-7), 'post:²', '(-1.5E-7)²', 2.25e-14],
    [{ ans: -3 }, 'op:^ d:2', '(-3)^2', 9],
    // bare where the reading is the same
    [finished(-5), 'op:+ d:3', '-5+3', -2],
    [finished(-5), 'op:* d:3', '-5*3', -15],
    [finished(-5), 'op:- d:3', '-5-3', -8],
    [finished(-5), 'op:␣mod␣ d:3', '-5 mod 3', 1],
    [finished(-5), 'exp d:2', '-5E2', -500],
    [finished(-5), 'neg', '5', 5],
    [finished(-5), 'fn:abs', 'abs(-5)', 5],
    [finished(-3), 'pre:10^(', '10^(-3)', 0.001],
    [{ ans: -5 }, 'op:+ d:3', '-5+3', -2],
    [{ ans: -4 }, 'wrap:sqrt', 'sqrt(-4)', 'domain'],
    [finished(5), 'post:²', '5²', 25],
  ];
  for (const [record, actions, typed, result] of cases) {
    const label = `answer ${record.ans} then ${actions}`;
    assert.deepEqual(typedAndEvaluated(record, actions), [typed, result], label);
  }
});

test('programmer mode: a negative answer stays bare, every operator binds looser than its sign', () => {
  const programmer = (progAns) => ({
    expr: '0-1',
    done: true,
    progAns,
    settings: { mode: 'programmer', base: 10 },
  });
  const cases = [
    [programmer(-8n), 'op:+ d:3', '-8+3', -5n],
    [programmer(-8n), 'op:* d:2', '-8*2', -16n],
    [programmer(-8n), 'op:<< d:1', '-8<<1', -16n],
    [programmer(-8n), 'op:MOD d:3', '-8 MOD 3', -2n],
    [programmer(-8n), 'op:AND d:7', '-8 AND 7', 0n],
    [programmer(-8n), 'neg', '8', 8n],
  ];
  for (const [record, actions, typed, result] of cases) {
    const label = `answer ${record.progAns} then ${actions}`;
    assert.deepEqual(typedAndEvaluated(record, actions), [typed, result], label);
  }
});

test('a recalled negative history result or memory value keeps its meaning', () => {
  const entry = { expr: '2-7', result: -5, ts: 1, angle: 'deg', mode: 'standard' };
  setUp();
  calc.history.push(entry);
  run('history:0 post:²');
  assert.equal(calc.expr, '(-5)²');

  setUp({ expr: '2^' });
  calc.memory.push(-5);
  run('recall:0 post:²');
  assert.equal(calc.expr, '2^(-5)²');

  setUp({ settings: { mode: 'standard' } });
  calc.history.push({ ...PROGRAMMER_ENTRY, result: '-1', base: 10 });
  run('history:0 op:* d:2');
  assert.equal(calc.expr, '-1*2');
  assert.equal(act('eq'), 'equals');
  assert.equal(calc.progAns, -2n);
});

test('an operator typed after mod replaces it; a minus stays as a sign', () => {
  const cases = [
    ['5 mod ', 'op:+', '5+'],
    ['5 mod ', 'op:*', '5*'],
    ['5 mod ', 'op:^', '5^'],
    ['5 mod ', 'op:␣mod␣', '5 mod '],
    ['5 mod ', 'op:-', '5 mod -'],
    ['5 mod -', 'op:+', '5 mod +'],
    ['5+', 'op:␣mod␣', '5 mod '],
  ];
  for (const [expr, actions, after] of cases) {
    setUp({ expr, settings: { mode: 'scientific' } });
    run(actions);
    assert.equal(calc.expr, after, `${JSON.stringify(expr)} ${actions}`);
  }
});

test('a refused action leaves the error shown, and everything else, as it was', () => {
  // [expression, error, refused action]
  const cases = [
    ['(', 'incomplete', 'op:*'],
    ['12.5', 'divzero', 'dot'],
    ['2+', 'incomplete', 'post:%'],
    ['2+', 'incomplete', 'wrap:sqrt'],
    ['2+', 'incomplete', 'exp'],
    ['2+3', 'syntax', 'rp'],
  ];
  for (const [expr, error, action] of cases) {
    setUp({ expr, error });
    assert.equal(act(action), 'error', action);
    assert.deepEqual(
      [calc.expr, calc.caret, calc.done, calc.error],
      [expr, expr.length, false, error],
    );
  }
});
