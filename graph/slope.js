// The slope of a curve, numerically: a central difference over a step
// scaled to x, small enough to follow the curve and large enough for the
// doubles. Where either probe has no value, neither has the slope.

const STEP = 1e-6;

/**
 * @param {(x: number) => number} f
 * @returns {(x: number) => number} f′
 */
export function derivative(f) {
  return (x) => {
    const e = STEP * Math.max(1, Math.abs(x));
    return (f(x + e) - f(x - e)) / (2 * e);
  };
}
