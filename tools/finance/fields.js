// The finance fields' start values, written with the decimal separator in
// force, and kept readable when that separator changes later.

/** Start value of each field, with a decimal point. */
const START_VALUES = Object.freeze({
  vAmount: '100',
  lP: '250000',
  lR: '3.9',
  lN: '30',
  sP: '5000',
  sD: '200',
  sR: '4',
  sN: '20',
  kP: '79.95',
  kD: '25',
  tB: '86.40',
  tP: '10',
  tN: '4',
});

// The separator the fields' numbers were written with.
let writtenWith = '.';

export function writeStartValues() {
  writtenWith = App.dec;
  for (const [id, value] of Object.entries(START_VALUES)) {
    const field = /** @type {HTMLInputElement | null} */ (document.getElementById(id));
    if (field) field.value = value.replace('.', writtenWith);
  }
}

const GROUPED_WITH_DOTS = /^\d{1,3}(\.\d{3})+$/;

/**
 * A field's text written with separator `from`, rewritten so that it reads
 * as the same number with `to`: first the form App.num reads (decimal
 * point, no grouping), then the new decimal mark.
 * @param {string} text
 * @param {string} from
 * @param {string} to
 */
export function rewriteSeparator(text, from, to) {
  if (from === to) return text;
  let plain;
  if (from === '.') plain = text.replace(/,/g, '');
  else if (text.includes(',')) plain = text.replace(/\./g, '').replace(/,/g, '.');
  else if (GROUPED_WITH_DOTS.test(text.replace(/[\s€$£%]/g, ''))) plain = text.replace(/\./g, '');
  else plain = text;
  return to === ',' ? plain.replace(/\./g, ',') : plain;
}

/**
 * After a switch of the decimal separator, "3,9" would read as 39: the
 * fields are rewritten so that they keep reading the same numbers.
 */
export function followSeparator() {
  const dec = App.dec;
  if (dec === writtenWith) return;
  for (const field of document.querySelectorAll('#view-finance input[inputmode="decimal"]')) {
    field.value = rewriteSeparator(field.value, writtenWith, dec);
  }
  writtenWith = dec;
}
