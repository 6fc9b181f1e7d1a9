// The display card: the expression with its caret, a live preview of its
// value, the committed result or the error of a failed equals, the fraction
// hint, the angle and notation chips and the copy button. It only reads the
// calculator record; its clicks (the chips, a caret placed on the
// expression) are actions like any key.
import { context } from './view-context.js';
import { record } from '../model/calc-record.js';
import { isProgrammer } from '../model/model-ports.js';
import { isBlank } from '../model/editing.js';
import { evaluate, exactness } from '../model/evaluate-expr.js';
import { markWord, resultMark } from './exact-mark.js';
import { exprSegments } from './expr-html.js';
import { lineExcerpt } from './expr-excerpt.js';
import { showPieces } from './expr-line.js';
import { restartBlink } from './caret-blink.js';
import { clearFit, shrinkToFit } from './result-fit.js';
import { fractionHtml } from './fraction-hint.js';
import { tokens } from '../model/expr-tokens.js';
import { setText } from './set-text.js';
import { pressAction } from './press.js';
import { HEX_RUN } from '../model/vocabulary.js';
import { readingOptions } from '../model/programmer-options.js';
import { ui } from '../model/ui-hooks.js';

const RESULT_STYLES = ['commit', 'shake', 'error', 'preview'];
const FINISHED_MARK = ' <span class="eq">=</span>';
const PLAIN_REAL = /^-?[\d.]+(?:E[+-]?\d+)?$/;
// Longer expressions get no live preview: evaluating one costs tens of
// milliseconds per keypress and grows with its length. Equals still does.
const PREVIEW_LIMIT = 20000;

// The text of the last preview that evaluated, shown (muted) while the
// expression being typed does not read, as after "5+". Shared by all modes;
// its exactness mark goes with it.
let lastPreview = '0';
let lastMark = '';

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

/**
 * The result text of a value: a programmer value grouped in the current base,
 * word size and reading; a double through the number settings, scientific when the
 * scientific mode asks for it.
 * @param {number|bigint} value
 */
function formatResult(value) {
  if (typeof value === 'bigint') {
    return Engine.progFormat(
      value,
      context.settings.base,
      context.settings.word,
      true,
      readingOptions(),
    );
  }
  const sci = context.settings.mode === 'scientific' && Boolean(context.settings.fe);
  return context.fmt(value, { sci });
}

function isPlainNumber(expression, programmer) {
  return (programmer ? HEX_RUN : PLAIN_REAL).test(expression);
}

/** What the result line shows after equals: the answer of the current kind of mode. */
function finishedResult(programmer) {
  const value = programmer ? record.progAns : record.ans;
  const text = formatResult(value);
  return {
    value,
    text,
    style: null,
    mark: programmer ? '' : resultMark(record.ansExact, value, text),
  };
}

/** What the result line shows while typing: the error, a zero, or a live preview. */
function typingResult(programmer) {
  if (record.error)
    return { value: undefined, text: context.t(`err.${record.error}`), style: 'error' };
  if (isBlank(record.expr)) {
    return programmer
      ? { value: record.progAns, text: formatResult(record.progAns), style: null }
      : { value: 0, text: '0', style: null };
  }
  if (record.expr.length > PREVIEW_LIMIT) {
    return { value: undefined, text: lastPreview, style: 'preview', mark: lastMark };
  }
  try {
    const value = evaluate(record.expr);
    lastPreview = formatResult(value);
    // a plain number typed is no calculation: it gets no preview look and no mark
    const plain = isPlainNumber(record.expr, programmer);
    lastMark = plain || programmer ? '' : previewMark(value, lastPreview);
    return { value, text: lastPreview, style: plain ? null : 'preview', mark: lastMark };
  } catch {
    return { value: undefined, text: lastPreview, style: 'preview', mark: lastMark };
  }
}

function previewMark(value, text) {
  return resultMark(exactness(record.expr, value), value, text);
}

/**
 * Tells screen readers, politely and in the current language, what a
 * finished calculation or a failed equals shows; the previews while typing
 * stay unannounced.
 */
function announce(shown) {
  const region = document.getElementById('announce');
  if (!region) return;
  if (shown.style === 'error') {
    region.textContent = shown.text;
    return;
  }
  const word = markWord(shown.mark);
  region.textContent = `${context.t('result')}: ${word ? `${word} ` : ''}${shown.text}`;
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

function updateChips() {
  const angle = document.getElementById('angleChip');
  if (angle) {
    setText(angle, String(context.settings.angle).toUpperCase());
    angle.classList.toggle('on', context.settings.angle !== 'deg');
  }
  document.getElementById('feChip')?.classList.toggle('on', Boolean(context.settings.fe));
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

/** Copies the result line's text exactly as shown (also a preview or an error). */
export function copyResult() {
  const text = document.getElementById('result')?.textContent ?? '';
  if (text === '') return Promise.resolve(false);
  return context.copy(text);
}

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

function placeCaretByClick(event) {
  const f = clickFraction(event.currentTarget, event.clientX);
  const at = caretAtFraction(record.expr, f, isProgrammer(), shownExcerpt) ?? record.caret;
  pressAction(`place:${at}`);
}

/** Chips, copy button, double-click copy and caret placement. */
export function wireDisplayCard() {
  document.getElementById('angleChip')?.addEventListener('click', () => pressAction('angle'));
  document.getElementById('feChip')?.addEventListener('click', () => pressAction('fe'));
  document.getElementById('copyBtn')?.addEventListener('click', () => copyResult());
  document.getElementById('result')?.addEventListener('dblclick', () => copyResult());
  document.getElementById('expr')?.addEventListener('click', placeCaretByClick);
}
