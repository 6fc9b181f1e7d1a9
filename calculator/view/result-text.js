// What the display's result line shows: after equals the answer of the
// current kind of mode, while typing the error, a zero or a live preview of
// the expression's value, each with its look and exactness mark.
import { context } from './view-context.js';
import { record } from '../model/calc-record.js';
import { isBlank } from '../model/editing.js';
import { evaluate, exactness } from '../model/evaluate-expr.js';
import { readingOptions } from '../model/programmer-options.js';
import { HEX_RUN } from '../model/vocabulary.js';
import { resultMark } from './exact-mark.js';

const PLAIN_REAL = /^-?[\d.]+(?:E[+-]?\d+)?$/;
// Longer expressions get no live preview: evaluating one costs tens of
// milliseconds per keypress and grows with its length. Equals still does.
const PREVIEW_LIMIT = 20000;

// The text of the last preview that evaluated, shown (muted) while the
// expression being typed does not read, as after "5+". Shared by all modes;
// its exactness mark goes with it.
let lastPreview = '0';
let lastMark = '';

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
export function finishedResult(programmer) {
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
export function typingResult(programmer) {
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
