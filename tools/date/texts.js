// The date view's texts: the difference written out in words and a date
// written out in the language. The string lookup is passed in.
import { iso } from './calendar.js';

/** @typedef {import('./calendar.js').CalendarDate} CalendarDate */
/** @typedef {(key: string) => string} Lookup */

/**
 * "1 year", "3 days": the count in plain digits and the word for it.
 * @param {number} n
 * @param {string} one key of the word for exactly 1
 * @param {string} many key of the word for any other count
 * @param {Lookup} t
 */
export function plural(n, one, many, t) {
  return `${n} ${t(n === 1 ? one : many)}`;
}

const PARTS = [
  ['y', 'y', 'ys'],
  ['m', 'm', 'ms'],
  ['w', 'w', 'ws'],
  ['d', 'd', 'ds'],
];

/**
 * The difference line: the parts that are not 0, or "Same day".
 * @param {{ days: number, y: number, m: number, w: number, d: number }} diff
 * @param {Lookup} t
 */
export function differenceText(diff, t) {
  if (diff.days === 0) return t('date.same');
  return PARTS.filter(([part]) => diff[part] !== 0)
    .map(([part, one, many]) => plural(diff[part], one, many, t))
    .join(', ');
}

// Making a formatter costs far more than using one, so each is kept.
const formatters = new Map();

function dateFormat(locale, withEra) {
  const key = `${locale} ${withEra}`;
  if (!formatters.has(key)) {
    const options = { weekday: 'long', day: 'numeric', month: 'long', year: 'numeric' };
    if (withEra) options.era = 'short';
    formatters.set(key, new Intl.DateTimeFormat(locale, { ...options, timeZone: 'UTC' }));
  }
  return formatters.get(key);
}

/**
 * The date with weekday and month names in full, in Dutch or (for any other
 * language) British English; years before year 1 carry their era.
 * @param {CalendarDate} date
 * @param {string} lang
 */
export function longDate(date, lang) {
  const at = new Date(0);
  at.setUTCFullYear(date.y, date.m - 1, date.d);
  return dateFormat(lang === 'nl' ? 'nl-NL' : 'en-GB', date.y < 1).format(at);
}

/**
 * The line under the long date: "Week 9 · 2025-02-27".
 * @param {CalendarDate} date
 * @param {number} week
 * @param {Lookup} t
 */
export function weekLine(date, week, t) {
  return `${t('date.weeknum')} ${week} · ${iso(date)}`;
}
