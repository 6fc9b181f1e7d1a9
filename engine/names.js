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
const LONGEST_FIXED_NAME = Math.max(...[...FIXED_NAMES].map((name) => name.length));

/** Whether `name` is a variable of the context (own keys only, never inherited ones). */
export function isVariable(vars, name) {
  return vars != null && Object.hasOwn(vars, name);
}

function isKnown(name, vars) {
  return FIXED_NAMES.has(name) || isVariable(vars, name);
}

/**
 * Cuts a name into known names from the left, each time the longest known
 * name the rest begins with; fails as "unknown" when none fits.
 * @param {string} name
 * @param {object} [vars]
 * @returns {string[]}
 */
export function splitIdent(name, vars) {
  const known = (text) => isKnown(text, vars);
  if (known(name)) return [name];
  const longest = Math.max(LONGEST_FIXED_NAME, ...variableNames(vars).map((v) => v.length));
  const parts = [];
  for (let i = 0; i < name.length;) {
    let len = Math.min(longest, name.length - i);
    while (len > 0 && !known(name.substr(i, len))) len--;
    if (len === 0) fail('unknown');
    parts.push(name.substr(i, len));
    i += len;
  }
  return parts;
}

function variableNames(vars) {
  return vars == null ? [] : Object.keys(vars);
}

/**
 * Replaces every name token by the tokens of its known parts.
 * @param {import('./tokens.js').Token[]} tokens
 * @param {object} [vars]
 */
export function splitNames(tokens, vars) {
  let out = null;
  for (let i = 0; i < tokens.length; i++) {
    const tok = tokens[i];
    const parts = tok.t === 'id' && !isKnown(tok.v, vars) ? splitIdent(tok.v, vars) : null;
    if (out === null && parts !== null) out = tokens.slice(0, i);
    if (out === null) continue;
    if (parts === null) out.push(tok);
    else for (const v of parts) out.push({ t: 'id', v });
  }
  return out ?? tokens;
}
