// Reading the statistics box: a free list of numbers in the user's own
// notation, anything else skipped.

const BLANKS_AND_SEMICOLONS = /[\s;]+/;
const BLANKS_SEMICOLONS_AND_COMMAS = /[\s;,]+/;

// Plain decimals of at most 15 digits read the same through Number() as
// through App.num, whose results are rounded to 15 significant digits; a
// megabyte of them would take seconds through the formula reader.
const MAX_PLAIN_DIGITS = 15;
const PLAIN = {
  ',': /^-?(\d+)(?:,(\d+))?$/,
  '.': /^-?(\d+)(?:\.(\d+))?$/,
};

/**
 * The finite numbers of a text, in input order, duplicates kept.
 * @param {string} text
 * @returns {number[]}
 */
export function parseList(text) {
  const dec = App.dec;
  const separators = dec === ',' ? BLANKS_AND_SEMICOLONS : BLANKS_SEMICOLONS_AND_COMMAS;
  const plain = PLAIN[dec] ?? PLAIN[','];
  const list = [];
  for (const piece of String(text ?? '').split(separators)) {
    if (piece === '') continue;
    const v = readPiece(piece, plain, dec);
    if (Number.isFinite(v)) list.push(v);
  }
  return list;
}

function readPiece(piece, plain, dec) {
  const m = plain.exec(piece);
  if (m && m[1].length + (m[2]?.length ?? 0) <= MAX_PLAIN_DIGITS) {
    // Adding zero turns -0 into 0, as the formula reader does.
    return Number(dec === ',' ? piece.replace(',', '.') : piece) + 0;
  }
  return App.num(piece);
}
