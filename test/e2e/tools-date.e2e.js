// The date view in Chromium: start values, the difference card with its
// tiles, adding and subtracting with end-of-month clamping, both languages,
// odd counts and copying a tile.
import { expect, test } from '@playwright/test';
import { changeFormat, copied, openTool, switchLanguage } from './tools-helpers.js';

test.describe.configure({ timeout: 60_000 });

const diffLine = (page) => page.locator('#dDiff');
const longLine = (page) => page.locator('#dAddOut .date-long');
const weekLine = (page) => page.locator('#dAddOut .date-sub');

/** The tiles as [label, value] pairs. */
function tileTexts(page) {
  return page
    .locator('#dDiffTiles .tile')
    .evaluateAll((tiles) =>
      tiles.map((tile) => [
        tile.querySelector('.tile-label').textContent,
        tile.querySelector('.tile-value').textContent,
      ]),
    );
}

async function setDates(page, from, to) {
  await page.locator('#dFrom').fill(from);
  await page.locator('#dTo').fill(to);
}

async function setCounts(page, counts) {
  for (const [id, value] of Object.entries(counts)) await page.locator(`#${id}`).fill(value);
}

const localIso = (t) =>
  [t.getFullYear(), t.getMonth() + 1, t.getDate()]
    .map((n, i) => String(n).padStart(i ? 2 : 4, '0'))
    .join('-');

test('the fields start from today: three months apart, thirty days added', async ({ page }) => {
  const errors = await openTool(page, 'date');
  const now = new Date();
  const today = localIso(now);
  await expect(page.locator('#dFrom')).toHaveValue(today);
  await expect(page.locator('#dStart')).toHaveValue(today);
  const later = new Date(now.getFullYear(), now.getMonth() + 3, now.getDate());
  await expect(page.locator('#dTo')).toHaveValue(localIso(later));
  await expect(page.locator('#dDiffTiles .tile')).toHaveCount(4);
  await expect(page.locator('#dD')).toHaveValue('30');
  await expect(page.locator('#dOp .on')).toHaveText('Erbij');
  const inThirtyDays = new Date(now.getFullYear(), now.getMonth(), now.getDate() + 30);
  await expect(weekLine(page)).toHaveText(new RegExp(`^Week \\d+ · ${localIso(inThirtyDays)}$`));
  expect(errors).toEqual([]);
});

test('the difference in words and tiles, in either order', async ({ page }) => {
  await openTool(page, 'date');
  await setDates(page, '2024-01-01', '2024-12-31');
  await expect(diffLine(page)).toHaveText('11 maanden, 4 weken, 2 dagen');
  expect(await tileTexts(page)).toEqual([
    ['dagen in totaal', '365'],
    ['Weken', '52,14'],
    ['werkdagen (ma–vr)', '261'],
    ['Week (2025)', '1'], // 31 December 2024 is in the first week of 2025
  ]);

  await setDates(page, '2024-03-04', '2024-03-11');
  await expect(diffLine(page)).toHaveText('1 week');
  expect(await tileTexts(page)).toEqual([
    ['dagen in totaal', '7'],
    ['Weken', '1'],
    ['werkdagen (ma–vr)', '5'],
    ['Week (2024)', '11'],
  ]);
  // Exchanged: only the week tile changes, it follows the To field.
  await setDates(page, '2024-03-11', '2024-03-04');
  await expect(page.locator('#dDiffTiles .tile').last()).toContainText('10');
  await expect(diffLine(page)).toHaveText('1 week');
  expect((await tileTexts(page)).slice(0, 3)).toEqual([
    ['dagen in totaal', '7'],
    ['Weken', '1'],
    ['werkdagen (ma–vr)', '5'],
  ]);

  await setDates(page, '2021-01-03', '2021-01-03');
  await expect(diffLine(page)).toHaveText('Dezelfde dag');
  expect(await tileTexts(page)).toEqual([
    ['dagen in totaal', '0'],
    ['Weken', '0'],
    ['werkdagen (ma–vr)', '0'],
    ['Week (2020)', '53'],
  ]);

  // The far ends of the calendar, with grouped totals.
  await setDates(page, '0001-01-01', '9999-12-31');
  await expect(diffLine(page)).toHaveText('9998 jaar, 11 maanden, 4 weken, 2 dagen');
  expect((await tileTexts(page))[0]).toEqual(['dagen in totaal', '3.652.058']);

  // An emptied field leaves no result of other dates behind.
  await page.locator('#dTo').fill('');
  await expect(diffLine(page)).toHaveText('—');
  await expect(page.locator('#dDiffTiles .tile')).toHaveCount(0);
  await setDates(page, '2024-12-30', '2024-12-30');
  await expect.poll(async () => (await tileTexts(page))[3]).toEqual(['Week (2025)', '1']);
});

test('adding and subtracting stop at the end of a shorter month', async ({ page }) => {
  const errors = await openTool(page, 'date');
  await page.locator('#dStart').fill('2024-01-31');
  await setCounts(page, { dY: '0', dM: '1', dW: '0', dD: '0' });
  await expect(longLine(page)).toHaveText('donderdag 29 februari 2024');
  await expect(weekLine(page)).toHaveText('Week 9 · 2024-02-29');

  await page.locator('#dOp button', { hasText: 'Eraf' }).click();
  await expect(page.locator('#dOp .on')).toHaveText('Eraf');
  await expect(page.locator('#dOp [aria-pressed="true"]')).toHaveText('Eraf');
  await expect(longLine(page)).toHaveText('zondag 31 december 2023');
  await expect(weekLine(page)).toHaveText('Week 52 · 2023-12-31');

  // A negative count is 0, a fraction counts its whole part.
  await setCounts(page, { dM: '2.7', dD: '-5' });
  await expect(weekLine(page)).toHaveText('Week 48 · 2023-11-30');
  await setCounts(page, { dM: '', dD: '' });
  await expect(weekLine(page)).toHaveText('Week 5 · 2024-01-31');
  // Counts are read as every number field reads them: 1.000 is a thousand.
  await setCounts(page, { dD: '1.000' });
  await expect(weekLine(page)).toHaveText('Week 18 · 2021-05-06');
  await setCounts(page, { dD: '' });

  // Beyond the calendar the platform knows: a dash.
  await setCounts(page, { dY: '300000' });
  await expect(longLine(page)).toHaveText('—');
  await expect(weekLine(page)).toHaveText('');
  await setCounts(page, { dY: '99999999999999999999999' });
  await expect(longLine(page)).toHaveText('—');

  // An empty start date shows no date.
  await setCounts(page, { dY: '1' });
  await expect(longLine(page)).not.toHaveText('—');
  await page.locator('#dStart').fill('');
  await expect(longLine(page)).toHaveText('—');
  await expect(weekLine(page)).toHaveText('');
  expect(errors).toEqual([]);
});

test('English texts, and a language or format change while the view is open', async ({ page }) => {
  await openTool(page, 'date', { lang: 'en' });
  await setDates(page, '2023-01-15', '2024-01-15');
  await expect(diffLine(page)).toHaveText('1 year');
  await page.locator('#dStart').fill('2025-03-31');
  await page.locator('#dOp button', { hasText: 'Subtract' }).click();
  await setCounts(page, { dY: '0', dM: '1', dW: '0', dD: '1' });
  await expect(longLine(page)).toHaveText(/^Thursday,? 27 February 2025$/);
  await expect(weekLine(page)).toHaveText('Week 9 · 2025-02-27');
  await setDates(page, '2024-01-01', '2024-12-31');
  expect((await tileTexts(page))[1]).toEqual(['Weeks', '52.14']);

  await switchLanguage(page, 'nl');
  await expect(longLine(page)).toHaveText('donderdag 27 februari 2025');
  await expect(diffLine(page)).toHaveText('11 maanden, 4 weken, 2 dagen');
  await expect(page.locator('#dOp .on')).toHaveText('Eraf');
  expect((await tileTexts(page))[1]).toEqual(['Weken', '52,14']);

  await changeFormat(page, { decimal: '.' });
  await expect(page.locator('#dDiffTiles .tile').nth(1)).toContainText('52.14');
});

test('a tile copies its value; the switch works from the keyboard', async ({ page }) => {
  await openTool(page, 'date');
  await setDates(page, '2024-01-01', '2024-12-31');
  await page.locator('#dDiffTiles .tile').nth(1).click();
  await expect.poll(() => copied(page)).toEqual(['52,14']);
  await expect(page.locator('#toast')).toHaveText('Gekopieerd: 52,14');

  await page.locator('#dStart').fill('2024-01-31');
  await page.locator('#dOp button').first().focus();
  await page.keyboard.press('Tab');
  await expect(page.locator('#dOp button').last()).toBeFocused();
  await page.keyboard.press('Enter');
  await expect(page.locator('#dOp .on')).toHaveText('Eraf');
  await expect(weekLine(page)).toHaveText('Week 1 · 2024-01-01');
  await page.keyboard.press('Tab');
  await expect(page.locator('#dY')).toBeFocused();
});
