// The history of successful calculations, newest first, at most 150 entries,
// stored whole under tl.history after every change. Entries never change once
// made; a recall (recall.js) brings one back.
import { HISTORY_LIMIT, record } from './calc-record.js';
import { settings, store } from './model-ports.js';
import { ui } from './ui-hooks.js';

// Entries are stored with expressions of at most this many characters, so
// that 150 entries stay well within local storage next to the other items; a
// longer one (a pasted megabyte) lives in this run's list alone.
const MAX_STORED_EXPR = 5000;

function saveHistory() {
  store().set(
    'history',
    record.history.filter((entry) => entry.expr.length <= MAX_STORED_EXPR),
  );
  ui.historyChanged();
}

/**
 * Prepends an entry made at equals. `meta` holds the kind's own fields:
 * `{mode, exact}` for a real-number entry (exact: whether the value is the
 * calculation's exact value), `{prog: true, base, word, raw}` for a
 * programmer entry, with `unsigned: true` when made in the unsigned reading.
 */
export function pushHistory(expr, result, meta) {
  record.history.unshift({ expr, result, ts: Date.now(), angle: settings().angle, ...meta });
  if (record.history.length > HISTORY_LIMIT) record.history.length = HISTORY_LIMIT;
  saveHistory();
}

/** Empties the history; returns the entries it held, for `restoreHistory`. */
export function clearHistory() {
  const removed = record.history.splice(0);
  saveHistory();
  return removed;
}

/**
 * Puts cleared entries back below any made since, within the limit (an
 * undone clear).
 * @param {object[]} entries
 */
export function restoreHistory(entries) {
  record.history.push(...entries.slice(0, HISTORY_LIMIT - record.history.length));
  saveHistory();
}
