// The three keypads as data. A key is a label, an action string of the
// calculator's vocabulary, its style classes and an optional tooltip key; a
// layout is a column count, a row count and the keys in reading order. What
// a layout depends on (the 2nd and hyp toggles, the decimal separator, the
// word size) comes in as arguments, so the tables stay pure.
//
// A label is a text, or a list of parts: texts, {sup}, {sub} and {icon}.

/**
 * @typedef {string | {sup: string} | {sub: string} | {icon: string}} LabelPart
 * @typedef {{label: string | LabelPart[], action: string, style: string, tip?: string}} Key
 * @typedef {{cols: number, rows: number, keys: Key[]}} Layout
 * @typedef {{second?: boolean, hyp?: boolean, dec?: string, word?: string}} LayoutState
 */

const sup = (text) => ({ sup: text });
const sub = (text) => ({ sub: text });
const BACK = [{ icon: 'i-back' }];

/** @returns {Key} */
function key(label, action, style, tip) {
  return tip ? { label, action, style, tip } : { label, action, style };
}

const digit = (n) => key(n, `d:${n}`, 'digit');
const digits = (...list) => list.map(digit);
const toggled = (style, on) => (on ? `${style} on` : style);

const INVERSE = [sup('1'), '/', sub('x')];
const DIVIDE = key('÷', 'op:/', 'op');
const TIMES = key('×', 'op:*', 'op');
const MINUS = key('−', 'op:-', 'op');
const PLUS = key('+', 'op:+', 'op');
const EQUALS = key('=', 'eq', 'equals');
const CLEAR_ENTRY = key('CE', 'ce', 'fn small');
const BACKSPACE = key(BACK, 'bs', 'fn');

/** @param {LayoutState} state @returns {Layout} */
export function standardLayout({ dec = ',' } = {}) {
  return {
    cols: 4,
    rows: 6,
    keys: [
      key('%', 'post:%', 'fn'),
      CLEAR_ENTRY,
      key('C', 'clr', 'fn small'),
      BACKSPACE,
      key(INVERSE, 'wrap:inv', 'fn'),
      key(['x', sup('2')], 'post:²', 'fn'),
      key('√x', 'wrap:sqrt', 'fn'),
      DIVIDE,
      ...digits('7', '8', '9'),
      TIMES,
      ...digits('4', '5', '6'),
      MINUS,
      ...digits('1', '2', '3'),
      PLUS,
      key('±', 'neg', 'digit'),
      digit('0'),
      key(dec, 'dot', 'digit'),
      EQUALS,
    ],
  };
}

/**
 * A trigonometric key under both toggles: "h" appended while hyp is on, "a"
 * in front of the function (a superscript −1 on the label) while 2nd is on.
 */
function trigKey(base, { second = false, hyp = false } = {}) {
  const name = base + (hyp ? 'h' : '');
  const label = second ? [name, sup('−1')] : name;
  return key(label, `fn:${second ? 'a' : ''}${name}`, 'fn');
}

/** @param {LayoutState} state @returns {Layout} */
export function scientificLayout({ second = false, hyp = false, dec = ',' } = {}) {
  const alt = (normal, shifted) => (second ? shifted : normal);
  return {
    cols: 5,
    rows: 8,
    keys: [
      key(['2', sup('nd')], '2nd', toggled('fn small', second), 'second'),
      trigKey('sin', { second, hyp }),
      trigKey('cos', { second, hyp }),
      trigKey('tan', { second, hyp }),
      key('hyp', 'hyp', toggled('fn small', hyp), 'hyp'),

      alt(key('π', 'const:π', 'fn'), key('φ', 'const:φ', 'fn')),
      alt(key('e', 'const:e', 'fn'), key('rand', 'rand', 'fn small')),
      CLEAR_ENTRY,
      key('C', 'clr', 'fn small'),
      BACKSPACE,

      alt(key(['x', sup('2')], 'post:²', 'fn'), key(['x', sup('3')], 'post:³', 'fn')),
      key(INVERSE, 'wrap:inv', 'fn'),
      alt(key('|x|', 'fn:abs', 'fn'), key('⌊x⌋', 'fn:floor', 'fn')),
      key('exp', 'exp', 'fn small'),
      key('mod', 'op: mod ', 'fn small'),

      alt(key('√x', 'fn:sqrt', 'fn'), key('∛x', 'fn:cbrt', 'fn')),
      key('(', 'lp', 'fn'),
      key(')', 'rp', 'fn'),
      key('n!', 'post:!', 'fn'),
      DIVIDE,

      alt(key(['x', sup('y')], 'op:^', 'fn'), key([sup('y'), '√x'], 'pre:^(1/', 'fn')),
      ...digits('7', '8', '9'),
      TIMES,

      alt(key(['10', sup('x')], 'pre:10^(', 'fn'), key(['2', sup('x')], 'pre:2^(', 'fn')),
      ...digits('4', '5', '6'),
      MINUS,

      alt(key('log', 'fn:log', 'fn'), key(['log', sub('2')], 'fn:log2', 'fn')),
      ...digits('1', '2', '3'),
      PLUS,

      alt(key('ln', 'fn:ln', 'fn'), key(['e', sup('x')], 'fn:exp', 'fn')),
      key('±', 'neg', 'digit'),
      digit('0'),
      key(dec, 'dot', 'digit'),
      EQUALS,
    ],
  };
}

const word = (name) => key(name, `op:${name}`, 'fn small');

/** @param {LayoutState} state @returns {Layout} */
export function programmerLayout({ word: wordSize = 'qword' } = {}) {
  return {
    cols: 6,
    rows: 7,
    keys: [
      word('AND'),
      word('OR'),
      word('XOR'),
      key('NOT', 'not', 'fn small'),
      key('<<', 'op:<<', 'fn small'),
      key('>>', 'op:>>', 'fn small'),

      word('NAND'),
      word('NOR'),
      word('ROL'),
      word('ROR'),
      key('AC', 'clr', 'fn small'),
      BACKSPACE,

      ...digits('A', 'B'),
      key('(', 'lp', 'fn'),
      key(')', 'rp', 'fn'),
      key('mod', 'op:MOD', 'fn small'),
      DIVIDE,

      ...digits('C', 'D', '7', '8', '9'),
      TIMES,
      ...digits('E', 'F', '4', '5', '6'),
      MINUS,

      key('±', 'neg', 'fn'),
      CLEAR_ENTRY,
      ...digits('1', '2', '3'),
      PLUS,

      key(String(wordSize).toUpperCase(), 'word', 'fn small span2', 'word'),
      key('0', 'd:0', 'digit span2'),
      key('=', 'eq', 'equals span2'),
    ],
  };
}

/**
 * The layout of a mode: scientific and programmer have their own, every
 * other mode shows the standard keypad.
 * @param {string} mode
 * @param {LayoutState} state
 * @returns {Layout}
 */
export function layoutFor(mode, state) {
  if (mode === 'scientific') return scientificLayout(state);
  if (mode === 'programmer') return programmerLayout(state);
  return standardLayout(state);
}

/** The digit a digit key enters ("7", "A"), or null for any other action. */
function digitOf(action) {
  return /^d:[0-9A-F]$/.test(action) ? action.slice(2) : null;
}

/** A digit key is usable when its digit, read in hexadecimal, is below the base. */
export function digitFitsBase(action, base) {
  const d = digitOf(action);
  return d === null || parseInt(d, 16) < base;
}

/** The label as plain text, for assistive technology and tests. */
export function labelText(label) {
  if (typeof label === 'string') return label;
  return label
    .map((part) => {
      if (typeof part === 'string') return part;
      if ('icon' in part) return '⌫';
      return 'sup' in part ? superscript(part.sup) : subscript(part.sub);
    })
    .join('');
}

const SUPERSCRIPTS = { 0: '⁰', 1: '¹', 2: '²', 3: '³', n: 'ⁿ', d: 'ᵈ', x: 'ˣ', y: 'ʸ', '−': '⁻' };
const SUBSCRIPTS = { 2: '₂', x: 'ₓ' };

function superscript(text) {
  return [...text].map((c) => SUPERSCRIPTS[c] ?? c).join('');
}

function subscript(text) {
  return [...text].map((c) => SUBSCRIPTS[c] ?? c).join('');
}
