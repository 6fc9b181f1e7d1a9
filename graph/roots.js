// Roots between two samples of opposite sign, by bisection.

const ITERATIONS = 50;

/** -1, 0 or +1; NaN for NaN, which thus differs from every sign. */
export const sign = Math.sign;

/**
 * Bisects [a, b], where f(a) = fa and f(b) differs in sign, down to the
 * last bits of the doubles. A NaN at the midpoint counts as a change of sign.
 * @param {(x: number) => number} f
 * @returns {number} the midpoint of the final bracket
 */
export function bisectRoot(f, a, b, fa) {
  const sa = sign(fa);
  let lo = a;
  let hi = b;
  for (let i = 0; i < ITERATIONS; i++) {
    const m = (lo + hi) / 2;
    if (sign(f(m)) === sa) lo = m;
    else hi = m;
  }
  return (lo + hi) / 2;
}

/**
 * Whether the end point of a bisection is a root: bisection also closes in
 * on a pole or on the edge of a gap where the sign flips, and there the
 * value is huge or missing rather than smaller than at the bracket's ends.
 */
export function isRoot(f, root, fa, fb) {
  const v = Math.abs(f(root));
  return v <= Math.max(Math.abs(fa), Math.abs(fb));
}
