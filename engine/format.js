// Numbers as text for people: the plain form with grouping, or the
// scientific form for very large and very small magnitudes. All rounding
// is on the exact value of the double (Number#toPrecision, #toExponential
// and #toFixed are defined that way; the tests check them against an exact
// expansion), a tie going to the larger magnitude.

const MAX_DIGITS = 15;
const MAX_FIXED = 100;
const SCI_FROM = 1e16;
const SCI_BELOW = 1e-6;

/**
 * @typedef {object} FormatOptions
 * @property {string} [decimal] decimal separator, default ","
 * @property {string} [group] group separator, default "."
 * @property {boolean} [grouping] insert group separators, default on
 * @property {number} [digits] significant digits, 1 to 15 (default 15)
 * @property {boolean} [sci] force the scientific form
 * @property {number} [fixed] exact number of fraction digits in the plain form
 */

/**
 * @param {number} v
 * @param {FormatOptions} [opts]
 * @returns {string}
 */
export function format(v, opts) {
  if (!Number.isFinite(v)) return String(v);
  const options = opts ?? {};
  const p = significantDigits(options.digits);
  const magnitude = Math.abs(v);
  // Fixed decimals say what a small magnitude shows: amounts of money in cents.
  const tiny = magnitude < SCI_BELOW && fixedPlaces(options.fixed) < 0;
  if (options.sci || (v !== 0 && (magnitude >= SCI_FROM || tiny))) {
    return scientific(v, p, options.decimal ?? ',');
  }
  return plain(v, p, options);
}

/** Inserts `separator` between groups of `size` digits counted from the right. */
export function groupDigits(digits, size, separator) {
  const head = digits.length % size || size;
  const parts = [digits.slice(0, head)];
  for (let i = head; i < digits.length; i += size) parts.push(digits.slice(i, i + size));
  return parts.join(separator);
}

function significantDigits(digits) {
  if (typeof digits !== 'number' || Number.isNaN(digits)) return MAX_DIGITS;
  return Math.min(MAX_DIGITS, Math.max(1, Math.trunc(digits)));
}

function scientific(v, p, decimal) {
  const [rounded, exponent] = Math.abs(v)
    .toExponential(p - 1)
    .split('e');
  // Rounded up, the largest doubles would be written as a number beyond them,
  // which reads back as nothing: their digits are cut instead.
  const mantissa = Number.isFinite(Number(`${rounded}e${exponent}`))
    ? rounded
    : Math.abs(v)
        .toExponential(MAX_DIGITS + 1)
        .slice(0, p + 1)
        .replace(/\.$/, '');
  const digits = mantissa.includes('.') ? mantissa.replace(/0+$/, '').replace(/\.$/, '') : mantissa;
  return (v < 0 ? '-' : '') + digits.replace('.', decimal) + 'e' + exponent;
}

// The fraction digits of a fixed plain form (0 to 100), or -1 for none.
function fixedPlaces(fixed) {
  if (typeof fixed !== 'number' || Number.isNaN(fixed)) return -1;
  return Math.min(MAX_FIXED, Math.max(0, Math.trunc(fixed)));
}

function plain(v, p, options) {
  const places = fixedPlaces(options.fixed);
  const magnitude = Math.abs(v);
  const digits = places < 0 ? String(Number(magnitude.toPrecision(p))) : magnitude.toFixed(places);
  const [integer, fraction = ''] = digits.split('.');
  const whole =
    (options.grouping ?? true) ? groupDigits(integer, 3, options.group ?? '.') : integer;
  return (v < 0 ? '-' : '') + whole + (fraction ? (options.decimal ?? ',') + fraction : '');
}
