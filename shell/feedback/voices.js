// The character of each click sound: base frequency f (Hz), duration d (s),
// level n of the noise transient, optional further chord tones (Hz) and an
// optional factor the pitch glides to over the sound.

/** @typedef {{ f: number, d: number, n: number, chord?: number[], slide?: number }} Voice */

/** @type {Readonly<Record<string, Readonly<Voice>>>} */
export const VOICES = Object.freeze({
  digit: Object.freeze({ f: 1250, d: 0.045, n: 0.5 }),
  op: Object.freeze({ f: 880, d: 0.055, n: 0.45 }),
  fn: Object.freeze({ f: 1050, d: 0.04, n: 0.4 }),
  equals: Object.freeze({ f: 660, d: 0.16, n: 0.35, chord: Object.freeze([990, 1320]) }),
  clear: Object.freeze({ f: 520, d: 0.09, n: 0.5, slide: 0.6 }),
  error: Object.freeze({ f: 220, d: 0.18, n: 0.2, slide: 0.8 }),
  soft: Object.freeze({ f: 1500, d: 0.03, n: 0.3 }),
});

/** The voice of a sound kind; a kind the table lacks sounds like a digit. */
export function voiceOf(kind) {
  return Object.hasOwn(VOICES, kind) ? VOICES[kind] : VOICES.digit;
}
