// The date view's texts in both languages: the difference in words, the
// written-out date and the week line.
import { test } from 'node:test';
import assert from 'node:assert/strict';
import { EN } from '../../shell/i18n/en.js';
import { NL } from '../../shell/i18n/nl.js';
import { differenceText, longDate, plural, weekLine } from '../../tools/date/texts.js';

const en = (key) => EN[key];
const nl = (key) => NL[key];

test('the difference in words: parts that are not 0, singular for exactly 1', () => {
  const cases = [
    [{ days: 0, y: 0, m: 0, w: 0, d: 0 }, 'Same day', 'Dezelfde dag'],
    [
      { days: 365, y: 0, m: 11, w: 4, d: 2 },
      '11 months, 4 weeks, 2 days',
      '11 maanden, 4 weken, 2 dagen',
    ],
    [{ days: 366, y: 1, m: 0, w: 0, d: 0 }, '1 year', '1 jaar'],
    [{ days: 1461, y: 4, m: 0, w: 0, d: 0 }, '4 years', '4 jaar'],
    [{ days: 39, y: 0, m: 1, w: 1, d: 1 }, '1 month, 1 week, 1 day', '1 maand, 1 week, 1 dag'],
    [{ days: 7, y: 0, m: 0, w: 1, d: 0 }, '1 week', '1 week'],
    // Counts are plain digits, never grouped.
    [{ days: 365243, y: 1000, m: 0, w: 0, d: 3 }, '1000 years, 3 days', '1000 jaar, 3 dagen'],
  ];
  for (const [diff, english, dutch] of cases) {
    assert.equal(differenceText(diff, en), english);
    assert.equal(differenceText(diff, nl), dutch);
  }
  assert.equal(plural(2, 'w', 'ws', en), '2 weeks');
});

test('long dates in Dutch and British English, era only before year 1', () => {
  assert.equal(longDate({ y: 2025, m: 2, d: 27 }, 'nl'), 'donderdag 27 februari 2025');
  // Versions of the locale data differ on a comma after the weekday.
  assert.match(longDate({ y: 2025, m: 2, d: 27 }, 'en'), /^Thursday,? 27 February 2025$/);
  assert.match(longDate({ y: 2024, m: 2, d: 29 }, 'de'), /^Thursday,? 29 February 2024$/);
  // Proleptic Gregorian, as the date fields are.
  assert.match(longDate({ y: 33, m: 4, d: 3 }, 'en'), /^Sunday,? 3 April 33$/);
  assert.match(longDate({ y: 0, m: 12, d: 31 }, 'en'), /^\w+,? 31 December 1 BC$/);
  // Independent of the process's time zone: always the calendar date itself.
  const reference = new Intl.DateTimeFormat('en-GB', { dateStyle: 'full', timeZone: 'UTC' });
  assert.equal(longDate({ y: 2030, m: 1, d: 1 }, 'en'), reference.format(Date.UTC(2030, 0, 1)));
});

test('the week line under the long date', () => {
  assert.equal(weekLine({ y: 2025, m: 2, d: 27 }, 9, en), 'Week 9 · 2025-02-27');
  assert.equal(weekLine({ y: 2024, m: 12, d: 30 }, 1, nl), 'Week 1 · 2024-12-30');
});
