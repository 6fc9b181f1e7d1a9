// The mark before a real result: "=" when the digits shown are the exact
// value of the calculation, "≈" when they are rounded. Exact needs both: the
// double is the exact value, and the text shown (after the maximum decimals
// and the notation) still reads back as that double.
import { context } from './view-context.js';

export const EXACT_MARK = '=';
export const ROUNDED_MARK = '≈';

/**
 * The mark for `value` shown as `text`; "" when its exactness is unknown
 * (an entry made before marks were kept) or the value is no number.
 * @param {boolean|null|undefined} exact
 * @param {unknown} value
 * @param {string} text
 */
export function resultMark(exact, value, text) {
  if (typeof exact !== 'boolean' || typeof value !== 'number' || !Number.isFinite(value)) {
    return '';
  }
  return exact && context.num(text) === value ? EXACT_MARK : ROUNDED_MARK;
}

/** The word a screen reader hears for a mark: "exactly", "approximately" or nothing. */
export function markWord(mark) {
  if (mark === EXACT_MARK) return context.t('result.exact');
  if (mark === ROUNDED_MARK) return context.t('result.rounded');
  return '';
}
