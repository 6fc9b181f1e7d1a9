// The text a swap carries from the result into the input. The result is
// shown with the separators in force, which the number reader takes back;
// only the exponent form needs rewriting, because a typed "e" is the
// constant e. "1,5e-7" is carried as "1,5×10^-7", a formula that reads as
// the same number.

const EXPONENT_FORM = /^(-?[^e]+)e([+-])(\d+)$/;

/**
 * The input text for a shown result, or null when none should be carried.
 * @param {string} shown the result's text
 * @param {(text: string) => number} read the number reader of the input
 */
export function carriedText(shown, read) {
  const match = EXPONENT_FORM.exec(shown);
  const text = match ? `${match[1]}×10^${match[2] === '-' ? '-' : ''}${match[3]}` : shown;
  return Number.isFinite(read(text)) ? text : null;
}
