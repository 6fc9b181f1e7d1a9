// Writing a programmer-mode value in a base, with digit groups.
import { groupDigits } from './format.js';
import { radix, wordBits } from './word.js';

/**
 * @param {bigint} v a value of the word (callers pass wrapped values)
 * @param {number} base 16, 10, 8 or 2
 * @param {string} word word-size name
 * @param {boolean} [group] insert group separators (default on)
 * @param {import('./programmer.js').ProgOptions} [options] unsigned: base 10
 *   writes the word's pattern as 0 … 2^n − 1 whichever reading v is in
 * @returns {string}
 */
export function progFormat(v, base, word, group = true, options = undefined) {
  const b = radix(base);
  const value = BigInt(v);
  const signedDecimal = b === 10 && options?.unsigned !== true;
  const digits = signedDecimal
    ? value.toString()
    : BigInt.asUintN(wordBits(word), value).toString(b).toUpperCase();
  if (!group) return digits;
  const negative = digits.startsWith('-');
  const body = negative ? digits.slice(1) : digits;
  const grouped = b === 10 ? groupDigits(body, 3, '.') : groupDigits(body, 4, ' ');
  return negative ? '-' + grouped : grouped;
}
