// Calendar-date arithmetic of the date view, on plain records (proleptic
// Gregorian, no time of day, no time zone); no page access. A date is worked
// on as its UTC midnight, so daylight-saving changes never shift a count.

/** @typedef {{ y: number, m: number, d: number }} CalendarDate month 1–12 */

const DAY_MS = 86_400_000;
const DATE_TEXT = /^(\d{4,6})-(\d{2})-(\d{2})$/;

/** UTC midnight of the date in ms, NaN outside the platform's range. */
function utcMs({ y, m, d }) {
  const t = new Date(0);
  // setUTCFullYear takes years 0–99 as they are (Date.UTC would add 1900).
  return t.setUTCFullYear(y, m - 1, d);
}

/** @returns {CalendarDate | null} */
function fromUtcMs(ms) {
  const t = new Date(ms);
  if (Number.isNaN(t.getTime())) return null;
  return { y: t.getUTCFullYear(), m: t.getUTCMonth() + 1, d: t.getUTCDate() };
}

const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];

const isLeapYear = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;

/** Days in month m of year y; months outside 1–12 count on into other years. */
export function daysInMonth(y, m) {
  const year = y + Math.floor((m - 1) / 12);
  const month = ((((m - 1) % 12) + 12) % 12) + 1;
  return month === 2 && isLeapYear(year) ? 29 : MONTH_DAYS[month - 1];
}

/**
 * The date a date field's text YYYY-MM-DD names, or null.
 * @param {string} text
 * @returns {CalendarDate | null}
 */
export function parseDate(text) {
  const match = DATE_TEXT.exec(String(text ?? ''));
  if (!match) return null;
  const [y, m, d] = match.slice(1).map(Number);
  if (m < 1 || m > 12 || d < 1 || d > daysInMonth(y, m)) return null;
  return Number.isNaN(utcMs({ y, m, d })) ? null : { y, m, d };
}

const pad = (n, width) => String(Math.abs(n)).padStart(width, '0');

/**
 * The ISO form YYYY-MM-DD (a sign before years before year 0).
 * @param {CalendarDate} date
 */
export function iso({ y, m, d }) {
  return `${y < 0 ? '-' : ''}${pad(y, 4)}-${pad(m, 2)}-${pad(d, 2)}`;
}

/** Calendar days from a to b (negative when b is earlier). */
export function dayCount(a, b) {
  return Math.round((utcMs(b) - utcMs(a)) / DAY_MS);
}

/** 0 = Sunday … 6 = Saturday. */
export function weekday(date) {
  return new Date(utcMs(date)).getUTCDay();
}

/**
 * Mondays to Fridays from `from` (counted) over `days` days (the last one
 * not counted).
 * @param {CalendarDate} from
 * @param {number} days 0 or more
 */
export function workingDays(from, days) {
  const first = weekday(from);
  let work = 5 * Math.floor(days / 7);
  for (let i = 0; i < days % 7; i += 1) {
    const day = (first + i) % 7;
    if (day !== 0 && day !== 6) work += 1;
  }
  return work;
}

/**
 * The ISO 8601 week number: the week of the Thursday of the date's
 * Monday-to-Sunday week, counted in that Thursday's year.
 * @param {CalendarDate} date
 */
export function isoWeek(date) {
  const thursday = weekThursday(date);
  const newYear = utcMs({ y: isoWeekYear(date), m: 1, d: 1 });
  return Math.ceil(((thursday - newYear) / DAY_MS + 1) / 7);
}

/**
 * The year the ISO week of a date belongs to: that of its Thursday, so
 * 30 December 2024 is in week 1 of 2025.
 * @param {CalendarDate} date
 */
export function isoWeekYear(date) {
  return new Date(weekThursday(date)).getUTCFullYear();
}

function weekThursday(date) {
  const isoDay = weekday(date) || 7;
  return utcMs(date) + (4 - isoDay) * DAY_MS;
}

const later = (a, b) => utcMs(a) > utcMs(b);

/**
 * How far apart two dates are, in either order: total days, the calendar
 * parts years, months, weeks and days, and the working days.
 * @param {CalendarDate} first
 * @param {CalendarDate} second
 */
export function difference(first, second) {
  const [a, b] = later(first, second) ? [second, first] : [first, second];
  const days = dayCount(a, b);
  let y = b.y - a.y;
  let m = b.m - a.m;
  let d = b.d - a.d;
  // Borrow the month before b's month; when the earlier date's day still
  // runs past it (30 January to 1 March), borrow the month before that too,
  // so the parts always add up to the total of days.
  for (let back = 1; d < 0; back += 1) {
    m -= 1;
    d += daysInMonth(b.y, b.m - back);
  }
  if (m < 0) {
    y -= 1;
    m += 12;
  }
  return { days, y, m, w: Math.floor(d / 7), d: d % 7, work: workingDays(a, days) };
}

/**
 * The date `count` years, months, weeks and days after the start (before it
 * when `sign` is -1). Years and months stop at the end of a shorter month;
 * weeks and days then count as calendar days. Null beyond the platform's
 * range of dates.
 * @param {CalendarDate} start
 * @param {{ y: number, m: number, w: number, d: number }} count 0 or more each
 * @param {1 | -1} sign
 * @returns {CalendarDate | null}
 */
export function addToDate(start, count, sign) {
  const months = start.y * 12 + (start.m - 1) + sign * (count.y * 12 + count.m);
  const y = Math.floor(months / 12);
  const m = months - y * 12 + 1;
  if (!Number.isSafeInteger(y)) return null;
  const d = Math.min(start.d, daysInMonth(y, m));
  return fromUtcMs(utcMs({ y, m, d }) + sign * (count.w * 7 + count.d) * DAY_MS);
}

/**
 * The start values of the date fields for `today`: the difference runs to
 * three months later by the platform's month arithmetic, where a day the
 * target month lacks runs on into the next month.
 * @param {CalendarDate} today
 */
export function startDates(today) {
  const to = fromUtcMs(utcMs({ y: today.y, m: today.m + 3, d: today.d }));
  return { from: today, to, start: today };
}
