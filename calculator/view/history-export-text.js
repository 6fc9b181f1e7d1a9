// The history as text for a spreadsheet, one entry per line, newest first as
// the list shows them, the expression and the result in two columns: split
// by a tab for "Copy all", as a CSV file for "Save as CSV" (";" between
// fields with the decimal comma, "," with the point, fields quoted where
// needed). Results are numbers the spreadsheet of the same language reads
// back (all digits, its decimal mark, no groups); an expression is text,
// kept from reading as a formula.

const DISPLAY_OPERATORS = { '*': '×', '/': '÷', '-': '−' };
// A cell starting with one of these would be run as a formula.
const FORMULA_START = /^[=+\-−@]/;
// A plain number, which a spreadsheet reads as a number however it starts.
const PLAIN_NUMBER = /^-?\d+(?:[.,]\d+)?(?:E[+-]?\d+)?$/;
const LINE_BREAKS = /[\t\r\n]+/g;

/** A cell that would run as a formula, made text by a leading apostrophe. */
export function guardFormula(text) {
  return FORMULA_START.test(text) && !PLAIN_NUMBER.test(text) ? `'${text}` : text;
}

function expressionCell(entry, dec) {
  let text = entry.expr.replace(/[*/-]/g, (op) => DISPLAY_OPERATORS[op]);
  // with the decimal comma, a comma between arguments reads as ";"
  if (!entry.prog && dec === ',') text = text.replaceAll(',', ';').replaceAll('.', ',');
  return guardFormula(text.replace(LINE_BREAKS, ' ').trim());
}

function resultCell(entry, dec, prefixOf) {
  if (entry.prog) {
    return guardFormula(`${prefixOf(entry.base)}${entry.result}`.replace(LINE_BREAKS, ' '));
  }
  return String(entry.result).replace('.', dec).replace('e', 'E');
}

/**
 * "Copy all": tab-separated lines.
 * @param {object[]} entries the history, newest first
 * @param {string} dec the decimal separator in force, "," or "."
 * @param {(base: number) => string} prefixOf a programmer base's prefix ("0x", "")
 */
export function historyText(entries, dec, prefixOf) {
  return entries
    .map((entry) => `${expressionCell(entry, dec)}\t${resultCell(entry, dec, prefixOf)}`)
    .join('\n');
}

/** A CSV field: quoted when it holds the separator, a quote, a line break or edge spaces. */
function csvField(text, separator) {
  const quoted = text.includes(separator) || /["\r\n]|^\s|\s$/.test(text);
  return quoted ? `"${text.replaceAll('"', '""')}"` : text;
}

/**
 * "Save as CSV": the same two columns as a CSV file's text, lines ended by
 * CR LF; ";" separates the fields with the decimal comma, "," with the point.
 * @param {object[]} entries the history, newest first
 * @param {string} dec the decimal separator in force, "," or "."
 * @param {(base: number) => string} prefixOf a programmer base's prefix ("0x", "")
 */
export function historyCsv(entries, dec, prefixOf) {
  const separator = dec === ',' ? ';' : ',';
  return entries
    .map((entry) =>
      [expressionCell(entry, dec), resultCell(entry, dec, prefixOf)]
        .map((cell) => csvField(cell, separator))
        .join(separator),
    )
    .map((line) => `${line}\r\n`)
    .join('');
}
