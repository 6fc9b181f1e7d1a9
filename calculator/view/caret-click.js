// Placing the caret with a click on the expression line: where the click
// falls along the text, and the caret position closest to it.
import { record } from '../model/calc-record.js';
import { isProgrammer } from '../model/model-ports.js';
import { tokens } from '../model/expr-tokens.js';
import { pressAction } from './press.js';

/**
 * The caret position for a click at fraction `f` of the expression's width:
 * of 0 and the end of every token, the one whose share of the length lies
 * closest to f. The end of the expression is the first best; a later
 * candidate replaces the best only when strictly closer. Of an excerpt, f is
 * a share of the excerpt and the candidates are the token starts and ends in
 * it; null when it holds none (it lies inside one long number).
 * @param {string} expression
 * @param {number} f
 * @param {boolean} [programmer]
 * @param {import('./expr-excerpt.js').Excerpt | null} [excerpt]
 * @returns {number | null}
 */
export function caretAtFraction(expression, f, programmer = isProgrammer(), excerpt = null) {
  const start = excerpt?.start ?? 0;
  const end = excerpt?.end ?? expression.length;
  const list = excerpt?.tokens ?? tokens(expression, programmer);
  const candidates = list.map((token) => token.end).filter((p) => p > start && p <= end);
  if (start === 0 || list.some((token) => token.start === start)) candidates.unshift(start);
  if (candidates.length === 0) return null;
  const length = Math.max(1, end - start);
  const distance = (p) => Math.abs((p - start) / length - f);
  let best = candidates.at(-1);
  for (const p of candidates) if (distance(p) < distance(best)) best = p;
  return best;
}

/**
 * Where a click falls along the expression text, 0 at its start and 1 at its
 * end, including any part scrolled out of view. The ghost brackets, the "="
 * of a finished calculation and the marks of an excerpt's cuts are not part
 * of the expression.
 */
function clickFraction(line, clientX) {
  const range = document.createRange();
  range.selectNodeContents(line);
  const head = line.querySelector('.cut.lead');
  if (head) range.setStartAfter(head);
  const tail = line.querySelector('.cut.trail, .ghost, .eq');
  if (tail) range.setEndBefore(tail);
  const box = range.getBoundingClientRect();
  return (clientX - box.left) / Math.max(1, box.width);
}

/**
 * The click's action: the caret placed where it fell on the line, which
 * shows `excerpt` of the expression (null for all of it).
 * @param {MouseEvent & {currentTarget: Element}} event
 * @param {import('./expr-excerpt.js').Excerpt | null} excerpt
 */
export function placeCaretByClick(event, excerpt) {
  const f = clickFraction(event.currentTarget, event.clientX);
  const at = caretAtFraction(record.expr, f, isProgrammer(), excerpt) ?? record.caret;
  pressAction(`place:${at}`);
}
