// The engine facade. The build publishes these exports as the global
// `Engine`; page modules in other bundles reach the engine only through it.
export { calc, compile, parse } from './real.js';
export { CalcError } from './errors.js';
export { FUNCTIONS } from './functions.js';
export { CONSTANTS } from './constants.js';
export { gamma } from './special.js';
export { format, groupDigits } from './format.js';
export { toFraction } from './fraction.js';
export { progCalc } from './programmer.js';
export { progFormat } from './programmer-format.js';
export { wrap, wordBits, WORD } from './word.js';
export { decodeFloat, encodeFloat, FLOAT_FORMATS } from './ieee754.js';
export { isExact } from './exact.js';
