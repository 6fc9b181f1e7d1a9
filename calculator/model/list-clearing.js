// The side panel's clearing of a list and its undo, as actions:
// `clearlist:` and `undoclear:` with "history" or "memory". The entries a
// clear removed are kept until the next clear of that list, so the undo puts
// back exactly those, below any made since, and only once.
import { clearHistory, restoreHistory } from './history-entries.js';
import { clearMemory, restoreMemory } from './memory-stack.js';
import { DISPLAY_KEPT, REFUSED, UNCHANGED } from './outcomes.js';

const LISTS = {
  history: { clear: clearHistory, restore: restoreHistory },
  memory: { clear: clearMemory, restore: restoreMemory },
};

/** List name → what its last clear removed. */
const removed = new Map();

/**
 * The `clearlist:` action; "unchanged" when the list was empty already.
 * @param {string} name
 */
export function clearList(name) {
  if (!Object.hasOwn(LISTS, name)) return REFUSED;
  const entries = LISTS[name].clear();
  removed.set(name, entries);
  return entries.length === 0 ? UNCHANGED : DISPLAY_KEPT;
}

/**
 * The `undoclear:` action: puts back what the list's last clear removed.
 * @param {string} name
 */
export function undoClear(name) {
  if (!Object.hasOwn(LISTS, name)) return REFUSED;
  const entries = removed.get(name) ?? [];
  removed.delete(name);
  if (entries.length === 0) return UNCHANGED;
  LISTS[name].restore(entries);
  return DISPLAY_KEPT;
}
