// Word sizes of the programmer mode and the two's-complement wrap that keeps
// every value inside its word.

/** Word-size name → bit count. */
export const WORD = Object.freeze({ qword: 64, dword: 32, word: 16, byte: 8 });

/** The bit count of a word-size name; any other name is a qword. */
export function wordBits(word) {
  return typeof word === 'string' && Object.hasOwn(WORD, word) ? WORD[word] : WORD.qword;
}

/**
 * v reduced modulo 2^bits; signed (the default) maps the upper half to negatives.
 * @param {bigint} v
 * @param {number} bits
 * @param {boolean} [signed]
 * @returns {bigint}
 */
export function wrap(v, bits, signed = true) {
  return signed ? BigInt.asIntN(bits, BigInt(v)) : BigInt.asUintN(bits, BigInt(v));
}

/** The bases programmer mode reads and writes; any other acts as 10. */
export function radix(base) {
  return base === 16 || base === 8 || base === 2 ? base : 10;
}
