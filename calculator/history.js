// The history of successful calculations, newest first, at most 150 entries,
// stored whole under tl.history after every change. Entries never change once
// made; a recall brings one back as a finished calculation in its own kind of
// mode.
import { App } from '../shell/app.js';
import { HISTORY_LIMIT, calc, isProgrammer } from './state.js';
import { setExpr } from './editing.js';
import { wordBits } from './number-form.js';
import { view } from './view.js';

const BASE_PREFIX = { 16: '0x', 10: '', 8: '0o', 2: '0b' };

function saveHistory() {
  App.store.set('history', calc.history);
  view.historyChanged();
}

/**
 * Prepends an entry made at equals. `meta` holds the kind's own fields:
 * `{mode}` for a real-number entry, `{prog: true, base, word, raw}` for a
 * programmer entry.
 */
export function pushHistory(expr, result, meta) {
  calc.history.unshift({ expr, result, ts: Date.now(), angle: App.S.angle, ...meta });
  if (calc.history.length > HISTORY_LIMIT) calc.history.length = HISTORY_LIMIT;
  saveHistory();
}

export function clearHistory() {
  calc.history.length = 0;
  saveHistory();
}

/** The mode a recall must switch to first, or null to stay. */
function recallMode(entry) {
  const programmer = isProgrammer();
  if (entry.prog && !programmer) return 'programmer';
  if (!entry.prog && programmer) return entry.mode === 'scientific' ? 'scientific' : 'standard';
  return null;
}

/**
 * Brings an entry back as a finished calculation. A programmer entry also
 * restores its base and word size and its answer; a real entry its answer
 * (not stored). The angle unit stays as it is.
 */
export function recallHistory(entry) {
  const mode = recallMode(entry);
  if (mode) App.setMode(mode);
  if (entry.prog) {
    App.S.base = entry.base;
    App.S.word = entry.word;
    App.save();
    calc.progAns = Engine.wrap(BigInt(entry.raw), wordBits(entry.word));
    view.rebuildKeypad();
  } else {
    calc.ans = entry.result;
  }
  setExpr(entry.expr);
  calc.done = true;
  view.render(true);
}

/** The result text of a list line and its copy: base prefix and digits, or the formatted double. */
export function resultText(entry) {
  return entry.prog ? BASE_PREFIX[entry.base] + entry.result : App.fmt(entry.result);
}
