// Reading the statistics box: a free list of numbers in the user's own
// notation, anything else skipped. A pasted megabyte of numbers must not
// stall typing, so the text is scanned once without splitting it, and plain
// decimals are read on the spot; everything else goes to App.num.

const TAB = 9;
const CARRIAGE_RETURN = 13;
const SPACE = 32;
const COMMA = 44;
const MINUS = 45;
const POINT = 46;
const ZERO = 48;
const NINE = 57;
const SEMICOLON = 59;
const LAST_ASCII = 127;
const UNICODE_BLANK = /\s/;

// Up to 15 digits, the digits as a whole number and the power of ten are
// both exact doubles, so one division rounds as reading the text would; and
// App.num, which rounds to 15 significant digits, gives the same double.
const MAX_PLAIN_DIGITS = 15;
const POW10 = Array.from({ length: MAX_PLAIN_DIGITS + 1 }, (_, k) => 10 ** k);

function isBlank(c) {
  if (c <= LAST_ASCII) return c === SPACE || (c >= TAB && c <= CARRIAGE_RETURN);
  return UNICODE_BLANK.test(String.fromCharCode(c));
}

/**
 * The finite numbers of a text, in input order, duplicates kept. Pieces are
 * separated by blanks and ";", and by "," too while the decimal point is in
 * force.
 * @param {string} text
 * @returns {number[]}
 */
export function parseList(text) {
  const s = String(text ?? '');
  const commaSeparates = App.dec !== ',';
  const decimalMark = commaSeparates ? POINT : COMMA;
  const isSeparator = (c) => c === SEMICOLON || (c === COMMA && commaSeparates) || isBlank(c);
  const list = [];
  let i = 0;
  while (i < s.length) {
    if (isSeparator(s.charCodeAt(i))) {
      i++;
      continue;
    }
    const start = i;
    while (i < s.length && !isSeparator(s.charCodeAt(i))) i++;
    const v = plainDecimal(s, start, i, decimalMark) ?? App.num(s.slice(start, i));
    if (Number.isFinite(v)) list.push(v);
  }
  return list;
}

/**
 * The piece s[start, end) read as digits with at most one decimal mark and an
 * optional minus sign, at most 15 digits; undefined for anything else.
 */
function plainDecimal(s, start, end, decimalMark) {
  let i = start;
  const negative = s.charCodeAt(i) === MINUS;
  if (negative) i++;
  let whole = 0;
  let digits = 0;
  let decimals = -1;
  for (; i < end; i++) {
    const c = s.charCodeAt(i);
    if (c >= ZERO && c <= NINE) {
      whole = whole * 10 + (c - ZERO);
      digits++;
      if (decimals >= 0) decimals++;
    } else if (c === decimalMark && decimals < 0 && digits > 0) {
      decimals = 0;
    } else {
      return undefined;
    }
  }
  if (digits === 0 || digits > MAX_PLAIN_DIGITS || decimals === 0) return undefined;
  const v = whole / POW10[Math.max(0, decimals)];
  // Subtracting from 0 never gives -0, as the formula reader never does.
  return negative ? 0 - v : v;
}
