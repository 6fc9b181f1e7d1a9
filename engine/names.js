// Splitting run-together names ("pie" → pi e, "sinx" → sin x) into the
// names the reader knows: functions, constants, Ans and the context's variables.
import { CONSTANTS } from './constants.js';
import { fail } from './errors.js';
import { FUNCTIONS } from './functions.js';

export const ANSWER_NAMES = new Set(['Ans', 'ans']);

const FIXED_NAMES = new Set([
  ...Object.keys(FUNCTIONS),
  ...Object.keys(CONSTANTS),
  ...ANSWER_NAMES,
]);

/** Whether `name` is a variable of the context (own keys only, never inherited ones). */
export function isVariable(vars, name) {
  return vars != null && Object.hasOwn(vars, name);
}

function isKnown(name, vars) {
  return FIXED_NAMES.has(name) || isVariable(vars, name);
}

// Known names by their first character, longest first, each with the one
// token that stands for it (tokens carry no position, so they can be shared).
// Splitting then compares in place instead of cutting a piece for every
// length tried, which keeps a megabyte of run-together names a quick pass.
function nameIndex(names) {
  const index = new Map();
  for (const v of [...names].sort((a, b) => b.length - a.length)) {
    if (v === '') continue;
    if (!index.has(v[0])) index.set(v[0], []);
    index.get(v[0]).push(Object.freeze({ t: 'id', v }));
  }
  return index;
}

const FIXED_INDEX = nameIndex(FIXED_NAMES);

function indexFor(vars) {
  const own = vars == null ? [] : Object.keys(vars);
  return own.length === 0 ? FIXED_INDEX : nameIndex(new Set([...FIXED_NAMES, ...own]));
}

// The token of the longest known name that `name` holds at `i`, if any.
function longestAt(name, i, index) {
  for (const tok of index.get(name[i]) ?? []) if (name.startsWith(tok.v, i)) return tok;
  return undefined;
}

/**
 * Cuts a name into known names from the left, each time the longest known
 * name the rest begins with; fails as "unknown" when none fits.
 * @param {string} name
 * @param {object} [vars]
 * @returns {string[]}
 */
export function splitIdent(name, vars) {
  if (isKnown(name, vars)) return [name];
  return splitTokens(name, indexFor(vars)).map((tok) => tok.v);
}

function splitTokens(name, index) {
  const parts = [];
  for (let i = 0; i < name.length; i += parts[parts.length - 1].v.length) {
    parts.push(longestAt(name, i, index) ?? fail('unknown'));
  }
  return parts;
}

/**
 * Replaces every name token by the tokens of its known parts.
 * @param {import('./tokens.js').Token[]} tokens
 * @param {object} [vars]
 */
export function splitNames(tokens, vars) {
  let out = null;
  let index = null;
  for (let i = 0; i < tokens.length; i++) {
    const tok = tokens[i];
    const split = tok.t === 'id' && !isKnown(tok.v, vars);
    if (out === null && split) out = tokens.slice(0, i);
    if (out === null) continue;
    if (!split) out.push(tok);
    else for (const part of splitTokens(tok.v, (index ??= indexFor(vars)))) out.push(part);
  }
  return out ?? tokens;
}
