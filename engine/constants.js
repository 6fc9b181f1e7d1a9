// Named constants of the real-number language.

const PHI = (1 + Math.sqrt(5)) / 2;

/** Constant name → value. */
export const CONSTANTS = Object.freeze(
  Object.assign(Object.create(null), {
    π: Math.PI,
    pi: Math.PI,
    e: Math.E,
    φ: PHI,
    phi: PHI,
    τ: 2 * Math.PI,
    tau: 2 * Math.PI,
  }),
);
