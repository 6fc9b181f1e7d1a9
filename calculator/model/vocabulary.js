// The calculator's words, spelled once: operators, postfixes, bases, angle
// units, and the patterns built from them that the tokens, the actions and
// the display read. Word sizes are the engine's own (`Engine.WORD`).

/** Operators of the real modes; mod is sent with its spaces. */
export const REAL_OPERATORS = Object.freeze(['+', '-', '*', '/', '^', ' mod ']);

/** The one-character operators of the real modes. */
export const ARITHMETIC = '+-*/^';

/** Operator words of the programmer mode, inserted with a space on each side. */
export const WORD_OPERATORS = Object.freeze([
  'AND',
  'OR',
  'XOR',
  'NAND',
  'NOR',
  'ROL',
  'ROR',
  'MOD',
]);

/** Shifts of the programmer mode, inserted without spaces. */
export const SHIFTS = Object.freeze(['<<', '>>']);

export const PROGRAMMER_OPERATORS = Object.freeze([
  '+',
  '-',
  '*',
  '/',
  ...WORD_OPERATORS,
  ...SHIFTS,
]);

/** What may follow an operand in the real modes: percent, square, cube, factorial. */
export const POSTFIXES = '%²³!';

/** Constants typed as one glyph. */
export const CONSTANT_GLYPHS = 'πφτe';

/** The bases of the programmer mode in display order: row label and list prefix. */
export const BASES = Object.freeze([
  Object.freeze({ base: 16, label: 'HEX', prefix: '0x' }),
  Object.freeze({ base: 10, label: 'DEC', prefix: '' }),
  Object.freeze({ base: 8, label: 'OCT', prefix: '0o' }),
  Object.freeze({ base: 2, label: 'BIN', prefix: '0b' }),
]);

export const isBase = (base) => BASES.some((b) => b.base === base);

/** The word sizes in the order the word-size key steps through them. */
export const wordSizes = () => Object.keys(Engine.WORD);

/** Angle units in the order the angle chip steps through them. */
export const ANGLES = Object.freeze(['deg', 'rad', 'grad']);

/** The calculator's modes; the programmer mode's input is of another kind. */
export const CALC_MODES = Object.freeze(['standard', 'scientific', 'programmer']);
export const isCalcMode = (mode) => CALC_MODES.includes(mode);

// Every word operator of either kind of mode, as the tokens read it.
const ANY_WORD = [...WORD_OPERATORS, 'mod'].join('|');

/** A word operator with both its spaces, where a token starts. */
export const WORD_OPERATOR_TOKEN = new RegExp(`\\s(?:${ANY_WORD})\\s`, 'y');

/** A programmer token that is a word operator or NOT, the word captured. */
export const PROGRAMMER_WORD = new RegExp(`^(?:\\s(${WORD_OPERATORS.join('|')})\\s|(NOT)\\s)$`);

/** Text that ends in a word operator with its spaces, or a shift. */
export const TRAILING_WORD_OPERATOR = new RegExp(`(?:\\s(?:${ANY_WORD})\\s|${SHIFTS.join('|')})$`);

/** Text that ends in the real modes' mod with its spaces. */
export const TRAILING_MOD = /\smod\s$/;

/** A function name: letters, then digits (sin, log2). */
export const FUNCTION_NAME = /^[A-Za-z]+\d*$/;

/** A function name and its "(" where a token starts. */
export const FUNCTION_OPENER = /[A-Za-z]+\d*\(/y;

/** A run of programmer digits: 0 to 9 and A to F. */
export const HEX_RUN = /^[0-9A-F]+$/;

/** A digit or a decimal point. */
export const DIGIT_OR_POINT = /[\d.]/;
