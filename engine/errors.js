// The engine's one error type and the kinds it carries. The kinds are data:
// the shell maps each to a localized text, so no user-facing wording lives here.

/** The eight error kinds, in the order the engine's documentation lists them. */
export const KINDS = Object.freeze([
  'syntax',
  'incomplete',
  'unknown',
  'empty',
  'divzero',
  'undefined',
  'domain',
  'overflow',
]);

export class CalcError extends Error {
  /** @param {string} code one of KINDS */
  constructor(code) {
    super(code);
    this.name = 'CalcError';
    this.code = code;
  }
}

// Building an Error captures a stack trace, which costs microseconds. A
// compiled plotter function may fail at thousands of points per redraw, so
// the evaluators throw these shared, frozen instances and the public entry
// points hand callers a fresh error (see `guarded`).
const SIGNALS = Object.fromEntries(KINDS.map((kind) => [kind, Object.freeze(new CalcError(kind))]));

/**
 * Stops the current reading or evaluation with an error kind.
 * @param {string} kind
 * @returns {never}
 */
export function fail(kind) {
  throw SIGNALS[kind];
}

/**
 * The CalcError a public caller receives for anything thrown inside the
 * engine. Running out of stack or of BigInt size is reported as "overflow",
 * the kind for results too large to hold; anything else unexpected reads as
 * "syntax", which callers already treat as the fallback kind.
 */
function toCalcError(err) {
  if (err instanceof CalcError) return new CalcError(err.code);
  return new CalcError(err instanceof RangeError ? 'overflow' : 'syntax');
}

/**
 * Runs `body` and converts whatever it throws into a fresh CalcError.
 * @template T
 * @param {() => T} body
 * @returns {T}
 */
export function guarded(body) {
  try {
    return body();
  } catch (err) {
    throw toCalcError(err);
  }
}
