// The programmer panel's floating-point view: the word's bit pattern read as
// an IEEE 754 number (binary64, 32 or 16 by word size), its sign, exponent
// and mantissa bands, and a field that sets the pattern from a typed number.
import { context } from './view-context.js';
import { setText } from './set-text.js';

/** @typedef {'sign'|'exp'|'mant'} Band */

/** String keys of the bands' names. */
export const BAND_KEYS = Object.freeze({ sign: 'prog.sign', exp: 'prog.exp', mant: 'prog.mant' });

/**
 * The floating-point format of a word size, or null (8 bits have none).
 * @param {number} bits
 * @returns {import('../../engine/ieee754.js').FloatFormat | null}
 */
export function floatFormat(bits) {
  return Engine.FLOAT_FORMATS[bits] ?? null;
}

/**
 * The band a bit belongs to in a format of `bits` bits.
 * @param {number} bit
 * @param {number} bits
 * @returns {Band}
 */
export function bandOf(bit, bits) {
  if (bit === bits - 1) return 'sign';
  return bit >= floatFormat(bits).fractionBits ? 'exp' : 'mant';
}

const INFINITY_WORD = /^([+\-−]?)(?:∞|inf|infinity)$/i;
const NEGATIVE = /^[-−]/;

/**
 * A typed real number through the application's number reader (which takes
 * 1e-9 as a numeral, as the view writes it), plus what that reader has no
 * words for: infinities, NaN and a negative zero.
 * @param {string} text
 * @returns {number|null} null when the text is no number
 */
export function readReal(text) {
  const s = text.trim();
  const infinity = INFINITY_WORD.exec(s);
  if (infinity) return infinity[1] === '' || infinity[1] === '+' ? Infinity : -Infinity;
  if (/^nan$/i.test(s)) return NaN;
  const value = context.num(s.replace('−', '-'));
  if (Number.isNaN(value)) return null;
  return value === 0 && NEGATIVE.test(s) ? -0 : value;
}

/**
 * A decoded value as text: every digit that tells this double from its
 * neighbours, with the page's separators. The number settings' rounding is
 * left out on purpose: walking through encodings must show each step.
 * @param {number} v
 */
export function floatText(v) {
  if (Number.isNaN(v)) return 'NaN';
  if (!Number.isFinite(v)) return v > 0 ? '∞' : '-∞';
  const [mantissa, exponent] = String(Math.abs(v)).split('e');
  const [whole, fraction] = mantissa.split('.');
  const grouped = context.settings.grouping === false ? whole : groupThousands(whole, context.grp);
  const sign = v < 0 || Object.is(v, -0) ? '-' : '';
  return (
    sign + grouped + (fraction ? context.dec + fraction : '') + (exponent ? `e${exponent}` : '')
  );
}

function groupThousands(digits, separator) {
  return digits.replace(/\B(?=(\d{3})+$)/g, separator);
}

function kindText({ kind, negative }) {
  if (kind === 'zero') return negative ? '-0' : context.t('prog.zero');
  if (kind === 'infinity') return negative ? '-∞' : '∞';
  if (kind === 'nan') return 'NaN';
  return context.t(`prog.${kind}`);
}

// The view's lines are in the page whenever the panel is.
function setLine(id, text) {
  const el = document.getElementById(id);
  if (el) setText(el, text);
}

/**
 * Shows the pattern of a value as the format of its word size.
 * @param {bigint} value
 * @param {number} bits 64, 32 or 16
 */
export function renderFloatView(value, bits) {
  const decoded = Engine.decodeFloat(value, bits);
  const valueText = floatText(decoded.value);
  const valueEl = document.getElementById('fvValue');
  if (valueEl) {
    setText(valueEl, valueText);
    valueEl.title = valueText;
  }
  setLine('fvKind', kindText(decoded));
  setLine('fvExp', decoded.exponent === null ? '—' : String(decoded.exponent));
  setLine('fvMant', decoded.mantissa);
  // A typed number stays while it is being typed; any other change of the
  // pattern makes it stale, so it goes.
  const input = /** @type {HTMLInputElement|null} */ (document.getElementById('fvInput'));
  if (input && document.activeElement !== input && input.value !== '') {
    input.value = '';
    input.removeAttribute('aria-invalid');
  }
}

/**
 * Wires the number field: every edit that reads as a number sets the
 * pattern to its encoding; one that doesn't is marked invalid.
 * @param {(x: number) => void} setNumber
 */
export function wireFloatField(setNumber) {
  const input = /** @type {HTMLInputElement|null} */ (document.getElementById('fvInput'));
  if (!input) return;
  input.addEventListener('input', () => {
    const value = readReal(input.value);
    if (value === null) {
      if (input.value.trim() === '') input.removeAttribute('aria-invalid');
      else input.setAttribute('aria-invalid', 'true');
      return;
    }
    input.removeAttribute('aria-invalid');
    setNumber(value);
  });
}
