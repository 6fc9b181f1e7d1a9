// The fraction hint under the result: a small exact fraction for a value that
// looks like a long decimal (1/3 for 0.333…), and nothing for values that
// are short decimals already or that no small fraction matches (π).
import { context } from './view-context.js';
import { escapeHtml } from './expr-html.js';

const SEARCH_DENOMINATOR = 100000;
const SHOWN_DENOMINATOR = 10000;
const NUMERATOR_LIMIT = 1e9;
const MIN_DECIMALS = 6;

/** Digits after the point in the shortest decimal text of the value. */
function decimalCount(value) {
  const text = String(value);
  const point = text.indexOf('.');
  if (point < 0) return 0;
  const exponent = text.indexOf('e');
  return (exponent < 0 ? text.length : exponent) - point - 1;
}

/**
 * The fraction to show for a real value, or null.
 * @param {unknown} value
 * @returns {{n: number, d: number} | null}
 */
export function fractionOf(value) {
  if (typeof value !== 'number' || !Number.isFinite(value) || Number.isInteger(value)) return null;
  if (decimalCount(value) < MIN_DECIMALS) return null;
  const fraction = Engine.toFraction(value, SEARCH_DENOMINATOR);
  if (!fraction) return null;
  const { n, d } = fraction;
  if (d === 1 || d > SHOWN_DENOMINATOR || Math.abs(n) >= NUMERATOR_LIMIT) return null;
  return fraction;
}

/** The fraction line's markup for a value; empty when no fraction is shown. */
export function fractionHtml(value) {
  const fraction = fractionOf(value);
  if (!fraction) return '';
  return `<b>${fraction.n}/${fraction.d}</b> · ${escapeHtml(context.t('fraction'))}`;
}
