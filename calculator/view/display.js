// The display card's redraw: the expression with its caret, the result line
// (result-text.js) with its mark and animations, the fraction hint, the
// chips and, in the programmer mode, the panel. It only reads the calculator
// record; its clicks (display-chips.js, caret-click.js, result-copy.js) are
// actions like any key.
import { record } from '../model/calc-record.js';
import { isProgrammer } from '../model/model-ports.js';
import { ui } from '../model/ui-hooks.js';
import { finishedResult, typingResult } from './result-text.js';
import { announce } from './result-announce.js';
import { updateChips } from './display-chips.js';
import { placeCaretByClick } from './caret-click.js';
import { exprSegments } from './expr-html.js';
import { lineExcerpt } from './expr-excerpt.js';
import { showPieces } from './expr-line.js';
import { restartBlink } from './caret-blink.js';
import { clearFit, shrinkToFit } from './result-fit.js';
import { fractionHtml } from './fraction-hint.js';
import { setText } from './set-text.js';

const RESULT_STYLES = ['commit', 'shake', 'error', 'preview'];
const FINISHED_MARK = ' <span class="eq">=</span>';

/** @type {import('./expr-excerpt.js').Excerpt | null} what the expression line shows, null for all */
let shownExcerpt = null;

function displayElements() {
  const result = document.getElementById('result');
  if (!result) return null;
  return {
    card: document.getElementById('display'),
    expr: document.getElementById('expr'),
    result,
    sub: document.getElementById('resultSub'),
  };
}

/** The exactness mark, drawn by the style sheet before the result's digits. */
function showMark(result, mark) {
  if (!mark) delete result.dataset.mark;
  else if (result.dataset.mark !== mark) result.dataset.mark = mark;
}

/** Plays a class-driven animation from its start, even when it just ran. */
function restartAnimation(el, className) {
  if (!el) return;
  el.classList.remove(className);
  void el.offsetWidth; // a style flush, so the re-added class starts anew
  el.classList.add(className);
}

/**
 * Redraws the whole display from the calculator record. `commit` plays the
 * result's commit animation and the card's flash; `error` the result's shake.
 * Every write comes before the first read of a size, so a keypress costs one
 * layout.
 */
export function render(commit = false, error = false) {
  const el = displayElements();
  if (!el) return;
  el.result.classList.remove(...RESULT_STYLES);
  const programmer = isProgrammer();
  const shown = record.done ? finishedResult(programmer) : typingResult(programmer);
  if (el.expr) {
    const caret = record.done ? -1 : record.caret;
    shownExcerpt = lineExcerpt(record.expr, caret, programmer);
    const pieces = exprSegments(record.expr, caret, programmer, shownExcerpt);
    showPieces(el.expr, record.done ? [...pieces, FINISHED_MARK] : pieces);
    restartBlink(el.expr);
  }
  setText(el.result, shown.text);
  showMark(el.result, shown.mark);
  if (shown.style) el.result.classList.add(shown.style);
  if (commit || error) announce(shown);
  if (error) restartAnimation(el.result, 'shake');
  if (commit) {
    restartAnimation(el.result, 'commit');
    restartAnimation(el.card, 'flash');
  }
  if (el.sub) {
    const fraction = programmer || shown.style === 'error' ? '' : fractionHtml(shown.value);
    if (el.sub.innerHTML !== fraction) el.sub.innerHTML = fraction;
  }
  updateChips();
  if (programmer) ui.renderProg(typeof shown.value === 'bigint' ? shown.value : record.progAns);
  clearFit(el.result);
  if (el.expr) el.expr.scrollLeft = el.expr.scrollWidth;
  shrinkToFit(el.result);
}

/** The caret placed by a click on the expression line. */
export function wireExpressionClicks() {
  document
    .getElementById('expr')
    ?.addEventListener('click', (event) => placeCaretByClick(event, shownExcerpt));
}
