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

/** The bases programmer mode reads and writes (16, 8, 2; also given as text); any other acts as 10. */
export function radix(base) {
  const b = Number(base);
  return b === 16 || b === 8 || b === 2 ? b : 10;
}
