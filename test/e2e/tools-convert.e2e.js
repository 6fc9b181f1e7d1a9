// The unit converter in Chromium: typing in both languages and with both
// decimal separators, formulas, swap, categories, copying, the grid of all
// units, and the state kept in local storage.
import { expect, test } from '@playwright/test';
import { changeFormat, copied, openTool, switchLanguage, takeSounds } from './tools-helpers.js';

test.describe.configure({ timeout: 60_000 });

const input = (page) => page.locator('#convIn');
const result = (page) => page.locator('#convOut');
const rows = (page) => page.locator('#convAll .conv-row');
const row = (page, id) => page.locator(`#convAll .conv-row[data-v="${id}"]`);
const stored = (page) => page.evaluate(() => JSON.parse(localStorage.getItem('tl.conv')));

test('typing converts with the decimal comma and digit grouping, in Dutch', async ({ page }) => {
  const errors = await openTool(page, 'convert');
  await expect(page.locator('#convCats .cat-chip')).toHaveCount(13);
  await expect(page.locator('#convCats .on')).toHaveText('Lengte');
  await expect(page.locator('#convFrom option:checked')).toHaveText('meter (m)');
  await expect(page.locator('#convTo option:checked')).toHaveText('voet (ft)');
  await expect(input(page)).toHaveValue('1');
  await expect(result(page)).toHaveText('3,28083989501');
  await expect(row(page, 'ft')).toHaveText('voet 3,280839895 ft');

  await input(page).fill('1,5');
  await expect(result(page)).toHaveText('4,92125984252');
  await expect(rows(page)).toHaveCount(12);
  await expect(row(page, 'm')).toHaveCount(0);
  await expect(row(page, 'ft')).toHaveClass(/\bon\b/);
  await expect(row(page, 'ft').locator('.conv-val')).toHaveText('4,921259843 ft');
  await expect(row(page, 'km').locator('.conv-val')).toHaveText('0,0015 km');

  await input(page).fill('1.500');
  await expect(result(page)).toHaveText('4.921,25984252');
  await input(page).fill('2*12');
  await expect(result(page)).toHaveText('78,7401574803');
  expect(errors).toEqual([]);
});

test('typing converts with the decimal point, in English, and follows a format change', async ({
  page,
}) => {
  await openTool(page, 'convert', { lang: 'en' });
  await expect(page.locator('#convFrom option:checked')).toHaveText('metre (m)');
  await input(page).fill('1,500');
  await expect(result(page)).toHaveText('4,921.25984252');
  await input(page).fill('1.5');
  await expect(result(page)).toHaveText('4.92125984252');
  await expect(row(page, 'in').locator('.conv-name')).toHaveText('inch');
  await expect(row(page, 'NM').locator('.conv-name')).toHaveText('nautical mile');

  await changeFormat(page, { decimal: ',' });
  await expect(result(page)).toHaveText('4,92125984252');
  await expect(input(page)).toHaveValue('1.5');

  // Back in Dutch the names and the separator follow.
  await changeFormat(page, { decimal: 'auto' });
  await switchLanguage(page, 'nl');
  await input(page).fill('1500');
  await expect(result(page)).toHaveText('4.921,25984252');
  await expect(row(page, 'NM').locator('.conv-name')).toHaveText('zeemijl');
  await expect(page.locator('#convCats .on')).toHaveText('Lengte');
});

test('offsets, the reciprocal unit and the same unit on both sides', async ({ page }) => {
  await openTool(page, 'convert');
  await page.locator('#convCats .cat-chip', { hasText: 'Temperatuur' }).click();
  await input(page).fill('-40');
  await expect(result(page)).toHaveText('-40');
  await expect(row(page, 'K').locator('.conv-val')).toHaveText('233,15 K');

  await page.locator('#convCats .cat-chip', { hasText: 'Verbruik' }).click();
  await expect(page.locator('#convFrom')).toHaveValue('L/100km');
  await input(page).fill('5');
  await expect(result(page)).toHaveText('20');
  await expect(row(page, 'mpg').locator('.conv-val')).toHaveText('47,04291671 mpg');
  await input(page).fill('0');
  await expect(result(page)).toHaveText('—'); // no fuel at all: no finite distance
  await expect(rows(page)).toHaveCount(0);

  await page.locator('#convTo').selectOption('L/100km');
  await input(page).fill('7,5');
  await expect(result(page)).toHaveText('7,5');
  await expect(row(page, 'L/100km')).toHaveCount(0);
  await expect(rows(page)).toHaveCount(3);
});

test('input that is no number shows a dash and an empty list, never an error', async ({ page }) => {
  const errors = await openTool(page, 'convert');
  for (const text of ['', 'abc', '2*(', '1/0', '10^400', 'e'.repeat(1_000_000), '1,2,3']) {
    await input(page).fill(text);
    await expect(result(page)).toHaveText('—');
    await expect(rows(page)).toHaveCount(0);
  }
  await input(page).fill('1');
  await expect(result(page)).toHaveText('3,28083989501');
  expect(errors).toEqual([]);
});

test('a category change takes its default pair and keeps the input', async ({ page }) => {
  await openTool(page, 'convert');
  await input(page).fill('42');
  await takeSounds(page);
  await page.locator('#convCats .cat-chip', { hasText: 'Temperatuur' }).click();
  await expect(page.locator('#convCats .on')).toHaveText('Temperatuur');
  await expect(page.locator('#convFrom')).toHaveValue('°C');
  await expect(page.locator('#convTo')).toHaveValue('°F');
  await expect(input(page)).toHaveValue('42');
  await expect(result(page)).toHaveText('107,6');

  // Keyboard: the chips are buttons, and focus stays on the chosen one.
  await page.locator('#convCats .cat-chip', { hasText: 'Data' }).focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#convCats .on')).toBeFocused();
  await expect(page.locator('#convFrom')).toHaveValue('GB');
  await expect(page.locator('#convTo')).toHaveValue('MiB');
  await expect(result(page)).toHaveText('40.054,3212891');
});

test('swap exchanges the units and carries the value of the result, not its text', async ({
  page,
}) => {
  await openTool(page, 'convert');
  await takeSounds(page);
  await page.locator('#convSwap').click();
  await expect(page.locator('#convFrom')).toHaveValue('ft');
  await expect(page.locator('#convTo')).toHaveValue('m');
  await expect(input(page)).toHaveValue('3,280839895013123');
  await expect(result(page)).toHaveText('1');
  await expect(page.locator('#convSwap')).toHaveClass(/\bspin\b/);
  expect(await takeSounds(page)).toEqual(['fn']);

  // A tiny result comes over whole, and back again.
  await page.locator('#convFrom').selectOption('nm');
  await page.locator('#convTo').selectOption('ly');
  await input(page).fill('1');
  await expect(result(page)).toHaveText('1,05700083402e-25');
  await page.locator('#convSwap').click();
  await expect(page.locator('#convSwap')).not.toHaveClass(/\bspin\b/);
  await expect(input(page)).toHaveValue(/^1,05700083402\d*e-25$/);
  await expect(result(page)).toHaveText('1');

  // A grouped result carries its value.
  await page.locator('#convCats .cat-chip', { hasText: 'Temperatuur' }).click();
  await input(page).fill('5000');
  await expect(result(page)).toHaveText('9.032');
  await page.locator('#convSwap').click();
  await expect(input(page)).toHaveValue('9032');
  await expect(result(page)).toHaveText('5.000');

  // Nothing to carry: the input stays.
  await input(page).fill('x');
  await page.locator('#convSwap').click();
  await expect(input(page)).toHaveValue('x');
  await expect(page.locator('#convFrom')).toHaveValue('°C');
});

test('no value beyond the doubles or below absolute zero; the maximum decimals stay in the calculator', async ({
  page,
}) => {
  await openTool(page, 'convert');
  await page.locator('#convCats .cat-chip', { hasText: 'Temperatuur' }).click();
  await input(page).fill('-274');
  await expect(result(page)).toHaveText('—');
  await expect(rows(page)).toHaveCount(0);
  await input(page).fill('-273,15');
  await expect(row(page, 'K')).toHaveText('kelvin 0 K');

  await page.locator('#convCats .cat-chip', { hasText: 'Lengte' }).click();
  await page.locator('#convFrom').selectOption('ly');
  await page.locator('#convTo').selectOption('m');
  await input(page).fill('1e308');
  await expect(result(page)).toHaveText('—');
  await expect(page.locator('#view-convert')).not.toContainText('Infinity');

  await changeFormat(page, { digits: 2 });
  await page.locator('#convFrom').selectOption('mm');
  await page.locator('#convTo').selectOption('km');
  await input(page).fill('1');
  await expect(result(page)).toHaveText('0,000001');
});

test('a click on the result copies it; a click on a row makes it the target', async ({ page }) => {
  await openTool(page, 'convert');
  await result(page).click();
  await expect.poll(() => copied(page)).toEqual(['3,28083989501']);
  await expect(page.locator('#toast')).toHaveText('Gekopieerd: 3,28083989501');

  await takeSounds(page);
  await row(page, 'in').click();
  await expect(page.locator('#convTo')).toHaveValue('in');
  await expect(result(page)).toHaveText('39,3700787402');
  await expect(row(page, 'in')).toHaveClass(/\bon\b/);
  await expect(row(page, 'ft')).not.toHaveClass(/\bon\b/);
  expect(await takeSounds(page)).toEqual(['soft']);

  // From the keyboard: Enter on a focused row, then on the result.
  await row(page, 'yd').focus();
  await page.keyboard.press('Enter');
  await expect(page.locator('#convTo')).toHaveValue('yd');
  await expect(row(page, 'yd')).toBeFocused();
  await result(page).focus();
  await page.keyboard.press('Enter');
  await expect.poll(() => copied(page)).toEqual(['3,28083989501', '1,09361329834']);

  // A dash is nothing to copy.
  await input(page).fill('');
  await result(page).click();
  await page.waitForTimeout(100);
  expect(await copied(page)).toHaveLength(2);
});

test('the state is stored on every update and restored after a reload', async ({ page }) => {
  await openTool(page, 'convert');
  await page.locator('#convCats .cat-chip', { hasText: 'Gewicht' }).click();
  await page.locator('#convTo').selectOption('oz');
  await input(page).fill('2,5');
  await expect(result(page)).toHaveText('88,184904874');
  expect(await stored(page)).toEqual({ cat: 'mass', from: 'kg', to: 'oz', input: '2,5' });

  await page.reload();
  await expect(page.locator('#view-convert')).toHaveClass(/active/);
  await expect(page.locator('#convCats .on')).toHaveText('Gewicht');
  await expect(page.locator('#convTo')).toHaveValue('oz');
  await expect(input(page)).toHaveValue('2,5');
  await expect(result(page)).toHaveText('88,184904874');
});

test('a pasted text far too long is no value and is not kept: the next text reads at once', async ({
  page,
}) => {
  await openTool(page, 'convert');
  await input(page).fill('1'.repeat(200_000));
  await expect(result(page)).toHaveText('—');
  await expect.poll(async () => (await stored(page)).input).toBe('');
  await input(page).fill('2');
  await expect(result(page)).toHaveText('6,56167979003');
  await input(page).fill('e'.repeat(200_000));
  await page.reload();
  await expect(page.locator('#view-convert')).toHaveClass(/active/);
  await expect(input(page)).toHaveValue('');
  await expect(result(page)).toHaveText('—');
});

const BAD_STATES = [
  ['text that is not JSON', '{cat:', 'Lengte', 'm', 'ft', '1'],
  ['a list', '["mass","kg"]', 'Lengte', 'm', 'ft', '1'],
  ['units of another category', '{"cat":"mass","from":"m","to":"°F"}', 'Gewicht', 'kg', 'g', '1'],
  [
    'an unknown category',
    '{"cat":"money","from":"€","to":"$","input":"3"}',
    'Lengte',
    'm',
    'km',
    '3',
  ],
  ['fields of the wrong type', '{"cat":7,"from":[],"to":{},"input":12}', 'Lengte', 'm', 'ft', '1'],
];

for (const [name, item, cat, from, to, text] of BAD_STATES) {
  test(`a stored state with ${name} falls back`, async ({ page }) => {
    const errors = await openTool(page, 'convert', {}, { 'tl.conv': item });
    await expect(page.locator('#convCats .on')).toHaveText(cat);
    await expect(page.locator('#convFrom')).toHaveValue(from);
    await expect(page.locator('#convTo')).toHaveValue(to);
    await expect(input(page)).toHaveValue(text);
    await expect(result(page)).not.toHaveText('');
    expect(errors).toEqual([]);
  });
}
