// Numbers as text, in three jobs kept apart.
// Writing: a value for people. Calculator results follow the calculator's
// settings (separator, grouping, maximum decimals); tools, tick labels and
// charts keep their own precision. A value that is not 0 never reads "0":
// what rounding would wipe out is written in the exponent form instead.
// Reading: one reader for everything typed or pasted, so whatever the page
// writes reads back as the same value in either separator convention.
// Carrying: a value handed from one part to another goes as a number (or an
// exact programmer word), never as the text on screen; an input field that
// must hold it gets `carriedText`, which reads back to exactly that double.

/** What stands for a value that cannot be shown. */
export const NO_VALUE = '—';

/** The effective decimal separator for the settings. */
export function decimalSeparator(settings) {
  if (settings.decimal === ',' || settings.decimal === '.') return settings.decimal;
  // Any language without a table of its own is shown in Dutch.
  return settings.lang === 'en' ? '.' : ',';
}

export function groupSeparator(settings) {
  return decimalSeparator(settings) === ',' ? '.' : ',';
}

function formatOptions(settings, extra) {
  return {
    decimal: decimalSeparator(settings),
    group: groupSeparator(settings),
    grouping: settings.grouping !== false,
    sci: false,
    ...extra,
  };
}

// Halves go toward positive infinity; null when the value is out of reach of
// the rounding (a magnitude of 1e15 or more, or an overflow).
function roundToDecimals(v, decimals) {
  if (typeof decimals !== 'number' || Math.abs(v) >= 1e15) return null;
  const scale = 10 ** decimals;
  const rounded = Math.round(v * scale) / scale;
  return Number.isFinite(rounded) ? rounded : null;
}

/**
 * A calculator result as text: the settings' separators, grouping and
 * maximum decimals. A bigint (a programmer word) is its plain decimal digits.
 */
export function formatNumber(settings, value, extra) {
  if (typeof value === 'bigint') return value.toString();
  if (!Number.isFinite(value)) return NO_VALUE;
  const options = formatOptions(settings, extra);
  const rounded = roundToDecimals(value, settings.digits);
  if (rounded === null) return Engine.format(value, options);
  if (rounded === 0 && value !== 0) {
    return Engine.format(value, { ...options, sci: true, digits: Math.max(1, settings.digits) });
  }
  return Engine.format(rounded, options);
}

/**
 * A value as text at the caller's own precision (significant digits, or
 * fixed decimals for money), with the settings' separators and grouping but
 * never the calculator's maximum decimals.
 */
export function formatPrecise(settings, value, extra) {
  if (!Number.isFinite(value)) return NO_VALUE;
  return Engine.format(value, formatOptions(settings, extra));
}

// A numeral as people write it: digits with points and commas, then perhaps
// an exponent with either letter ("1,5e-7" is how the formatter writes it).
const NUMERAL = /[.,]?\d[\d.,]*(?:[eE][+-]?\d+)?/g;
const EXPONENT = /[eE](?=[+-]?\d+$)/;
const DOTS_IN_GROUPS = /^\d{1,3}(?:\.\d{3})+$/;
// A group separator: followed by exactly three digits and then no digit.
const GROUP_POINT = /\.(?=\d{3}(?!\d))/g;
const GROUP_COMMA = /,(?=\d{3}(?!\d))/g;

// One numeral's digits in the evaluator's notation (decimal point, no groups).
function plainDigits(digits, dec) {
  if (dec === '.') return digits.replace(GROUP_COMMA, '');
  if (digits.includes(',')) return digits.replace(GROUP_POINT, '').replaceAll(',', '.');
  // Without a comma, points are groups only where every one of them is.
  return DOTS_IN_GROUPS.test(digits) ? digits.replaceAll('.', '') : digits;
}

function plainNumeral(numeral, dec) {
  const at = numeral.search(EXPONENT);
  if (at < 0) return plainDigits(numeral, dec);
  return `${plainDigits(numeral.slice(0, at), dec)}E${numeral.slice(at + 1)}`;
}

/**
 * Text in the user's notation, numeral by numeral, in the evaluator's
 * notation: group separators dropped, the decimal mark a point, the exponent
 * letter "E". Everything between numerals is left to the evaluator; with the
 * decimal point in force a comma that is no group separator stays, for it
 * separates a function's arguments.
 * @param {string} text
 * @param {string} dec the decimal separator in force, "," or "."
 */
export function evaluatorText(text, dec) {
  return text.replace(NUMERAL, (numeral) => plainNumeral(numeral, dec));
}

const LONE_NUMERAL = /^[-+]?(?:\d+\.?\d*|\.\d+)(?:E[+-]?\d+)?$/;

/**
 * A number or short formula typed into a field, NaN when it is none. A lone
 * numeral is read as the nearest double, all its digits counted; a formula's
 * result gets the evaluator's 15-digit clean-up.
 */
export function parseNumber(settings, text) {
  if (text == null) return NaN;
  const s = String(text).replace(/[\s€$£%]+/g, '');
  if (s === '') return NaN;
  const plain = evaluatorText(s, decimalSeparator(settings));
  if (LONE_NUMERAL.test(plain)) {
    // Adding 0 turns -0 into 0, and beyond the doubles is no number, as in the evaluator.
    const v = Number(plain) + 0;
    return Number.isFinite(v) ? v : NaN;
  }
  try {
    return Engine.calc(plain, { angle: 'deg', ans: 0 });
  } catch {
    return NaN;
  }
}

/**
 * The text an input field receives when a value is carried into it: every
 * digit of the double, no grouping, the decimal separator in force, so the
 * reader gives back exactly that double. "" for a value that is not finite.
 * @param {number} value
 * @param {string} dec
 */
export function carriedText(value, dec) {
  return Number.isFinite(value) ? String(value).replace('.', dec) : '';
}
