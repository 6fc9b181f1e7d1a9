// The finance fields' start values, written with the decimal separator in
// force, and kept readable when that separator changes later.

/** Start value of each field, with a decimal point. */
export const START_VALUES = Object.freeze({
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

/**
 * A plain decimal written with separator `from`, rewritten with `to`;
 * any other text unchanged.
 * @param {string} text
 * @param {string} from
 * @param {string} to
 */
export function swapSeparator(text, from, to) {
  const plain = from === ',' ? /^\s*-?\d+,\d+\s*$/ : /^\s*-?\d+\.\d+\s*$/;
  return plain.test(text) ? text.replace(from, to) : text;
}

/**
 * After a switch of the decimal separator, "3,9" would read as 39: plain
 * decimals in the fields are rewritten with the new separator.
 */
export function followSeparator() {
  const dec = App.dec;
  if (dec === writtenWith) return;
  for (const field of document.querySelectorAll('#view-finance input[inputmode="decimal"]')) {
    field.value = swapSeparator(field.value, writtenWith, dec);
  }
  writtenWith = dec;
}
