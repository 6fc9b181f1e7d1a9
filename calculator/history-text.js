// The history as text a spreadsheet pastes: one line per entry, newest first
// as the list shows them, the expression and the result in two columns
// split by a tab. Results are numbers the spreadsheet of the same language
// reads back (all digits, its decimal mark, no groups); an expression is
// text, kept from reading as a formula.

const DISPLAY_OPERATORS = { '*': '×', '/': '÷', '-': '−' };
// A cell starting with one of these would be run as a formula.
const FORMULA_START = /^[=+\-−@]/;
const LINE_BREAKS = /[\t\r\n]+/g;

function expressionCell(entry, dec) {
  let text = entry.expr.replace(/[*/-]/g, (op) => DISPLAY_OPERATORS[op]);
  // with the decimal comma, a comma between arguments reads as ";"
  if (!entry.prog && dec === ',') text = text.replaceAll(',', ';').replaceAll('.', ',');
  text = text.replace(LINE_BREAKS, ' ').trim();
  return FORMULA_START.test(text) ? `'${text}` : text;
}

function resultCell(entry, dec, prefixOf) {
  if (entry.prog) return `${prefixOf(entry.base)}${entry.result}`.replace(LINE_BREAKS, ' ');
  return String(entry.result).replace('.', dec).replace('e', 'E');
}

/**
 * @param {object[]} entries the history, newest first
 * @param {string} dec the decimal separator in force, "," or "."
 * @param {(base: number) => string} prefixOf a programmer base's prefix ("0x", "")
 */
export function historyText(entries, dec, prefixOf) {
  return entries
    .map((entry) => `${expressionCell(entry, dec)}\t${resultCell(entry, dec, prefixOf)}`)
    .join('\n');
}
