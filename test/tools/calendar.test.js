// Date arithmetic, checked against hand-worked cases and against a slow
// reference that walks the calendar one day at a time with its own leap-year
// rule (no Date object involved).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  addToDate,
  dayCount,
  daysInMonth,
  difference,
  iso,
  isoWeek,
  isoWeekYear,
  parseDate,
  startDates,
  workingDays,
} from '../../tools/date/calendar.js';

const date = (text) => {
  const parsed = parseDate(text);
  assert.ok(parsed, text);
  return parsed;
};

// --- the slow reference ---------------------------------------------------

const isLeap = (y) => (y % 4 === 0 && y % 100 !== 0) || y % 400 === 0;
const MONTH_DAYS = [31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31];
const monthDays = (y, m) => (m === 2 && isLeap(y) ? 29 : MONTH_DAYS[m - 1]);

function nextDay({ y, m, d }) {
  if (d < monthDays(y, m)) return { y, m, d: d + 1 };
  return m < 12 ? { y, m: m + 1, d: 1 } : { y: y + 1, m: 1, d: 1 };
}

const before = (a, b) => a.y * 10000 + a.m * 100 + a.d < b.y * 10000 + b.m * 100 + b.d;

/** Every day from a (included) to b (excluded). */
function* walk(a, b) {
  for (let day = a; before(day, b); day = nextDay(day)) yield day;
}

/** Days since 0001-01-01, a Monday in the proleptic Gregorian calendar. */
function ordinal({ y, m, d }) {
  const p = y - 1;
  let n = p * 365 + Math.floor(p / 4) - Math.floor(p / 100) + Math.floor(p / 400);
  for (let month = 1; month < m; month += 1) n += monthDays(y, month);
  return n + d - 1;
}

/** 1 = Monday … 7 = Sunday. */
const isoWeekday = (day) => (ordinal(day) % 7) + 1;

/** Week 1 is the week holding 4 January. */
function referenceIsoWeek(day) {
  const mondayOfWeek1 = (y) => ordinal({ y, m: 1, d: 4 }) - isoWeekday({ y, m: 1, d: 4 }) + 1;
  let year = day.y + 1;
  while (ordinal(day) < mondayOfWeek1(year)) year -= 1;
  return Math.floor((ordinal(day) - mondayOfWeek1(year)) / 7) + 1;
}

const referenceWorkDays = (a, b) => [...walk(a, b)].filter((d) => isoWeekday(d) <= 5).length;

// --- tests --------------------------------------------------------------------

test('date field texts: valid dates only', () => {
  assert.deepEqual(parseDate('2024-02-29'), { y: 2024, m: 2, d: 29 });
  assert.deepEqual(parseDate('0001-01-01'), { y: 1, m: 1, d: 1 });
  assert.deepEqual(parseDate('275760-09-13'), { y: 275760, m: 9, d: 13 });
  for (const text of [
    '',
    '2023-02-29',
    '2024-13-01',
    '2024-00-10',
    '2024-1-1',
    'x',
    null,
    '275760-09-14',
  ]) {
    assert.equal(parseDate(text), null, String(text));
  }
  assert.equal(iso({ y: 33, m: 4, d: 5 }), '0033-04-05');
  assert.equal(iso({ y: -5, m: 12, d: 31 }), '-0005-12-31');
  assert.deepEqual(
    [daysInMonth(2024, 2), daysInMonth(2023, 2), daysInMonth(1900, 2), daysInMonth(2000, 2)],
    [29, 28, 28, 29],
  );
});

// [from, to, years, months, weeks, days, total days, working days]
const DIFFERENCES = [
  ['2024-05-05', '2024-05-05', 0, 0, 0, 0, 0, 0],
  ['2024-01-01', '2024-12-31', 0, 11, 4, 2, 365, 261],
  ['2024-03-04', '2024-03-11', 0, 0, 1, 0, 7, 5],
  ['2024-03-08', '2024-03-11', 0, 0, 0, 3, 3, 1],
  ['2020-02-29', '2024-02-29', 4, 0, 0, 0, 1461, 1043],
  ['2020-02-29', '2024-02-28', 3, 11, 4, 2, 1460, 1042],
  ['2023-05-31', '2023-07-01', 0, 1, 0, 0, 31, 23],
  ['2023-12-15', '2024-01-10', 0, 0, 3, 5, 26, 18],
  ['2024-01-29', '2024-03-01', 0, 1, 0, 1, 32, 24],
  // The earlier day runs past the month before: a second month is borrowed.
  ['2023-01-30', '2023-03-01', 0, 0, 4, 2, 30, 22],
  ['2023-01-31', '2023-03-01', 0, 0, 4, 1, 29, 21],
  ['2023-01-31', '2023-03-02', 0, 0, 4, 2, 30, 22],
  ['2024-01-31', '2024-03-01', 0, 0, 4, 2, 30, 22],
  ['2022-12-31', '2023-03-01', 0, 1, 4, 1, 60, 42],
  ['1899-12-31', '2000-03-01', 100, 1, 4, 2, 36585, 26132],
];

test('differences across leap years and month ends, in either order', () => {
  for (const [a, b, y, m, w, d, days, work] of DIFFERENCES) {
    const expected = { y, m, w, d, days, work };
    assert.deepEqual(difference(date(a), date(b)), expected, `${a} → ${b}`);
    assert.deepEqual(difference(date(b), date(a)), expected, `${b} → ${a}`);
  }
});

test('day and working-day counts agree with walking the calendar', () => {
  for (const [a, b] of DIFFERENCES) {
    const days = [...walk(date(a), date(b))].length;
    assert.equal(days, ordinal(date(b)) - ordinal(date(a)));
    assert.equal(dayCount(date(a), date(b)), days, `${a} → ${b}`);
    assert.equal(workingDays(date(a), days), referenceWorkDays(date(a), date(b)));
  }
  // Every start weekday and every remainder of a week.
  for (let start = 1; start <= 7; start += 1) {
    const a = { y: 2024, m: 4, d: start };
    let b = a;
    for (let days = 0; days <= 15; days += 1, b = nextDay(b)) {
      assert.equal(workingDays(a, days), referenceWorkDays(a, b), `${iso(a)} + ${days}`);
    }
  }
});

test('the parts of a difference lead from the earlier date to the later one', () => {
  // Month steps as the platform takes them: a missing day runs on into the
  // next month; then weeks and days are plain days.
  const byMonths = (a, months) => {
    const t = new Date(0);
    t.setUTCFullYear(a.y, a.m - 1 + months, a.d);
    return { y: t.getUTCFullYear(), m: t.getUTCMonth() + 1, d: t.getUTCDate() };
  };
  const starts = [
    '2023-01-28',
    '2023-01-29',
    '2023-01-30',
    '2023-01-31',
    '2023-10-31',
    '2024-02-29',
  ];
  for (const start of starts) {
    const a = date(start);
    let b = a;
    for (let i = 0; i < 800; i += 1, b = nextDay(b)) {
      const diff = difference(a, b);
      assert.ok(diff.m >= 0 && diff.m < 12 && diff.w >= 0 && diff.d >= 0 && diff.d < 7);
      const reached = byMonths(a, diff.y * 12 + diff.m);
      assert.equal(
        [...walk(reached, b)].length,
        diff.w * 7 + diff.d,
        `${start} → ${iso(b)}: ${JSON.stringify(diff)}`,
      );
    }
  }
});

test('ISO weeks around new year', () => {
  // date → week, the year the week belongs to
  const cases = [
    ['2021-01-03', 53, 2020],
    ['2021-01-04', 1, 2021],
    ['2024-12-30', 1, 2025],
    ['2024-12-29', 52, 2024],
    ['2026-01-01', 1, 2026],
    ['2020-12-31', 53, 2020],
    ['2027-01-03', 53, 2026],
    ['2025-02-27', 9, 2025],
    ['2015-12-31', 53, 2015],
    ['2016-01-03', 53, 2015],
  ];
  for (const [text, week, year] of cases) {
    assert.equal(isoWeek(date(text)), week, text);
    assert.equal(isoWeekYear(date(text)), year, text);
    assert.equal(referenceIsoWeek(date(text)), week, `reference ${text}`);
  }
  // Every day of two turns of the year.
  for (const day of walk(date('2019-12-20'), date('2021-01-15'))) {
    if (day.m === 12 || day.m === 1) assert.equal(isoWeek(day), referenceIsoWeek(day), iso(day));
  }
});

// [start, sign, years, months, weeks, days, result]
const ADDITIONS = [
  ['2024-01-31', 1, 0, 1, 0, 0, '2024-02-29'],
  ['2023-01-31', 1, 0, 1, 0, 0, '2023-02-28'],
  ['2024-02-29', 1, 1, 0, 0, 0, '2025-02-28'],
  ['2024-02-29', 1, 4, 0, 0, 0, '2028-02-29'],
  ['2025-03-31', -1, 0, 1, 0, 1, '2025-02-27'],
  ['2024-03-31', -1, 0, 1, 0, 0, '2024-02-29'],
  ['2024-11-30', 1, 0, 3, 0, 0, '2025-02-28'],
  ['2024-12-15', 1, 0, 1, 0, 0, '2025-01-15'],
  ['2024-01-15', -1, 0, 1, 0, 0, '2023-12-15'],
  ['2024-01-15', -1, 1, 13, 0, 0, '2021-12-15'],
  ['2024-05-10', 1, 0, 0, 2, 3, '2024-05-27'],
  ['2024-03-01', -1, 0, 0, 0, 1, '2024-02-29'],
  ['2024-12-31', 1, 0, 0, 0, 1, '2025-01-01'],
  ['2025-01-01', 1, 0, 0, 0, 30, '2025-01-31'],
  ['0001-01-01', -1, 0, 0, 0, 1, '0000-12-31'],
];

test('additions: years and months stop at the end of a shorter month', () => {
  for (const [start, sign, y, m, w, d, result] of ADDITIONS) {
    const reached = addToDate(date(start), { y, m, w, d }, sign);
    assert.equal(
      reached && iso(reached),
      result,
      `${start} ${sign > 0 ? '+' : '-'} ${y}y${m}m${w}w${d}d`,
    );
  }
});

test('additions beyond the calendar the platform knows give no date', () => {
  const start = date('2024-06-15');
  for (const count of [
    { y: 300000, m: 0, w: 0, d: 0 },
    { y: 0, m: 1e20, w: 0, d: 0 },
    { y: 0, m: 0, w: 0, d: 1e12 },
    { y: 1e300, m: 0, w: 0, d: 0 },
  ]) {
    assert.equal(addToDate(start, count, 1), null, JSON.stringify(count));
    assert.equal(addToDate(start, count, -1), null, JSON.stringify(count));
  }
  assert.equal(iso(addToDate(date('275760-09-12'), { y: 0, m: 0, w: 0, d: 1 }, 1)), '275760-09-13');
});

test('start values: today, and three months later with the day running on', () => {
  const cases = [
    ['2025-02-27', '2025-05-27'],
    ['2023-11-30', '2024-03-01'],
    ['2024-11-30', '2025-03-02'],
    ['2024-10-31', '2025-01-31'],
  ];
  for (const [today, to] of cases) {
    const start = startDates(date(today));
    assert.deepEqual([iso(start.from), iso(start.to), iso(start.start)], [today, to, today]);
  }
});
