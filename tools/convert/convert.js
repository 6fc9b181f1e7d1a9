// Conversion arithmetic and look-ups over the unit table; no page access.
import { CATS } from './units.js';

/** @typedef {import('./units.js').Unit} Unit */
/** @typedef {import('./units.js').Category} Category */

// Fuel use per distance and distance per fuel are reciprocal; no fuel at
// all goes an infinite distance.
function per100(v) {
  return v === 0 ? Infinity : 100 / v;
}

/**
 * The value v of unit u in the category's base unit.
 * @param {Unit} u
 * @param {number} v
 */
export function toBase(u, v) {
  if (u.inv100) return per100(v);
  return (v + (u.off ?? 0)) * u.f;
}

/**
 * The value v of unit u in the category's base unit, NaN where there is no
 * such value: beyond the doubles, or below the category's lowest value.
 * @param {Category} cat
 * @param {Unit} u
 * @param {number} v
 */
export function baseValue(cat, u, v) {
  const base = toBase(u, v);
  if (!Number.isFinite(base)) return NaN;
  // To 15 digits, so that -459.67 °F is absolute zero despite the factor's round-off.
  return Number(base.toPrecision(15)) < (cat.min ?? -Infinity) ? NaN : base;
}

/**
 * A value in the base unit expressed in unit u.
 * @param {Unit} u
 * @param {number} v
 */
export function fromBase(u, v) {
  if (u.inv100) return per100(v);
  return v / u.f - (u.off ?? 0);
}

/**
 * @param {string} key
 * @returns {Category | undefined}
 */
export function findCategory(key) {
  return CATS.find((cat) => cat.key === key);
}

/**
 * @param {Category} cat
 * @param {string} id
 * @returns {Unit | undefined}
 */
export function findUnit(cat, id) {
  return cat.units.find((unit) => unit.id === id);
}

/**
 * The unit's name in the language, then its symbol: "metre (m)".
 * @param {Unit} u
 * @param {string} lang
 */
export function unitLabel(u, lang) {
  return `${unitName(u, lang)} (${u.id})`;
}

/**
 * @param {Unit} u
 * @param {string} lang "en", or anything else for Dutch
 */
export function unitName(u, lang) {
  return lang === 'en' ? u.en : u.nl;
}
