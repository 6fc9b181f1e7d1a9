// The styled expression line: the expression cut into the same tokens that
// drive caret movement and backspace, each shown the way people read it —
// grouped numbers, operator glyphs, function names, muted brackets — with the
// caret between tokens or inside a number, and the closing brackets that
// evaluation supplies drawn as ghosts. Every slice of the expression is
// escaped on its way into the markup, numerals and digit runs too, so typed
// or stored text never becomes markup whatever the token rules let through.
import { context } from './view-context.js';
import { isNumberLike, tokens } from '../model/expr-tokens.js';
import { HEX_RUN, PROGRAMMER_WORD } from '../model/vocabulary.js';

/** Function names shown differently from how they are typed. */
export const DISPLAY_FN = Object.freeze({
  sqrt: '√',
  cbrt: '∛',
  abs: 'abs',
  asin: 'sin⁻¹',
  acos: 'cos⁻¹',
  atan: 'tan⁻¹',
  asinh: 'sinh⁻¹',
  acosh: 'cosh⁻¹',
  atanh: 'tanh⁻¹',
  fact: 'fact',
});

const ESCAPES = { '&': '&amp;', '<': '&lt;', '>': '&gt;', '"': '&quot;', "'": '&#39;' };

/** Text made safe to place inside markup, in element content or an attribute. */
export function escapeHtml(text) {
  return String(text).replace(/[&<>"']/g, (c) => ESCAPES[c]);
}

const REAL_GLYPHS = { '+': '+', '-': '−', '*': '×', '/': '÷', '^': '^' };
const PROGRAMMER_GLYPHS = { '+': '+', '-': '−', '*': '×', '/': '÷' };
const NBSP = '\u00a0';

const CARET = '<span class="caret"></span>';
const CUT_BEFORE = '<span class="cut lead">…</span>';
const CUT_AFTER = '<span class="cut trail">…</span>';
const FUNCTION_OPENER = /^([A-Za-z]+\d*)\($/;

const op = (text) => `<span class="op">${text}</span>`;
const bracket = (text) => `<span class="br">${text}</span>`;

/**
 * The expression as markup for the display and the history list.
 * @param {string} expression in input syntax
 * @param {number} caret a caret position, or −1 for none
 * @param {boolean} programmer read and show it by the programmer-mode rules
 * @param {import('./expr-excerpt.js').Excerpt | null} [excerpt] the part to show; all by default
 */
export function exprHtml(expression, caret, programmer, excerpt = null) {
  return exprSegments(expression, caret, programmer, excerpt).join('');
}

/**
 * The same markup in pieces: one per token (with a caret before it), then
 * the caret at the end and the ghost brackets when there are any. A redraw
 * replaces only the pieces that changed. Of an excerpt, only the characters
 * it holds are shown, with a muted "…" where the expression goes on; the
 * ghost brackets still count the whole expression.
 * @returns {string[]}
 */
export function exprSegments(expression, caret, programmer, excerpt = null) {
  const showToken = programmer ? programmerToken : realToken(numberStyle());
  const start = excerpt?.start ?? 0;
  const end = excerpt?.end ?? expression.length;
  const segments = start > 0 ? [CUT_BEFORE] : [];
  for (const token of excerpt?.tokens ?? tokens(expression, programmer)) {
    if (token.end <= start || token.start >= end) continue;
    const shown = {
      from: Math.max(start - token.start, 0),
      to: Math.min(end, token.end) - token.start,
    };
    const inside = caret > token.start && caret < token.end;
    if (inside && isNumberLike(token, programmer)) {
      segments.push(showToken(token.text, caret - token.start, shown));
      continue;
    }
    // A caret inside any other token (never placed there by the model) is
    // drawn before it rather than lost.
    const before = caret === token.start || inside ? CARET : '';
    segments.push(before + showToken(token.text, -1, shown));
  }
  if (end < expression.length) segments.push(CUT_AFTER);
  else if (caret === expression.length) segments.push(CARET);
  const ghosts = ghostBrackets(expression);
  if (ghosts) segments.push(ghosts);
  return segments;
}

/** The closing brackets that evaluation adds to an unbalanced expression. */
function ghostBrackets(expression) {
  let open = 0;
  for (let i = 0; i < expression.length; i++) {
    const c = expression.charCodeAt(i);
    if (c === 40) open++;
    else if (c === 41) open--;
  }
  return open > 0 ? `<span class="ghost">${')'.repeat(open)}</span>` : '';
}

function numberStyle() {
  return { decimal: context.dec, group: context.settings.grouping !== false ? context.grp : '' };
}

/**
 * A token of the real-number modes; `split` ≥ 0 puts the caret inside a
 * number. Only the characters [from, to) of a token that an excerpt cuts are
 * shown; tokens that long are numbers, function names and runs of letters.
 */
const realToken =
  (style) =>
  (text, split, { from, to }) => {
    if (/^[\d.]/.test(text)) return numberHtml(text, split, style, from, to);
    const opener = FUNCTION_OPENER.exec(text);
    if (opener) return openerHtml(opener[1], from, to);
    if (text === ' mod ') return op(text);
    if (text in REAL_GLYPHS) return op(REAL_GLYPHS[text]);
    if (text === '(' || text === ')') return bracket(text);
    if (text === ',') return style.decimal === ',' ? ';' : ',';
    return escapeHtml(text.slice(from, to));
  };

/** A function name and its "(", or the part of them an excerpt holds. */
function openerHtml(name, from, to) {
  const whole = from === 0 && to > name.length;
  const shown = whole ? (DISPLAY_FN[name] ?? name) : name.slice(from, to);
  return `<span class="fn">${escapeHtml(shown)}</span>${to > name.length ? bracket('(') : ''}`;
}

function programmerToken(text, split, { from, to }) {
  if (HEX_RUN.test(text)) {
    if (split < 0) return escapeHtml(text.slice(from, to));
    return escapeHtml(text.slice(from, split)) + CARET + escapeHtml(text.slice(split, to));
  }
  const word = PROGRAMMER_WORD.exec(text);
  if (word) return op(NBSP + escapeHtml(word[1] ?? word[2]) + NBSP);
  if (text in PROGRAMMER_GLYPHS) return op(PROGRAMMER_GLYPHS[text]);
  if (text === '<<' || text === '>>') return op(escapeHtml(text));
  if (text === '(' || text === ')') return bracket(text);
  return escapeHtml(text);
}

/**
 * A number token: grouped whole digits, the decimal separator, fraction
 * digits as typed, an operator-styled "E" with its exponent as typed. With
 * the caret inside, each half is shown as a number on its own, so the left
 * half is grouped up to the caret. Of a number an excerpt cuts, only
 * [from, to) is shown, each piece read from where it begins.
 */
function numberHtml(text, split, style, from, to) {
  const piece = (a, b) => numeralHtml(text.slice(a, b), partAt(text, a), style);
  return split < 0 ? piece(from, to) : piece(from, split) + CARET + piece(split, to);
}

/** The part of a numeral that its character at `at` belongs to. */
function partAt(numeral, at) {
  const left = numeral.slice(0, at);
  return left.includes('E') ? 'exponent' : left.includes('.') ? 'fraction' : 'whole';
}

/** A piece of a numeral that begins in its whole, fraction or exponent part. */
function numeralHtml(piece, part, style) {
  if (part === 'exponent') return escapeHtml(piece);
  const e = piece.indexOf('E');
  const mantissa = e < 0 ? piece : piece.slice(0, e);
  const exponent = e < 0 ? '' : op('E') + escapeHtml(piece.slice(e + 1));
  if (part === 'fraction') return escapeHtml(mantissa) + exponent;
  const point = mantissa.indexOf('.');
  const whole = point < 0 ? mantissa : mantissa.slice(0, point);
  const fraction = point < 0 ? '' : style.decimal + mantissa.slice(point + 1);
  const grouped = style.group ? Engine.groupDigits(whole, 3, style.group) : whole;
  return escapeHtml(grouped + fraction) + exponent;
}
