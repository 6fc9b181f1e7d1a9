// The programmer panel in Chromium: the value in four bases, the bit grid,
// bit flips and base switches.
import { expect, test } from '@playwright/test';
import {
  clickKeys,
  keyOf,
  model,
  openCalculator,
  resultLine,
  takeSounds,
} from './keypad-helpers.js';

// Busy machines make the page slow; the tests never depend on speed.
test.describe.configure({ timeout: 60_000 });

/** The base rows as {HEX: text, …}, and which row is highlighted. */
async function baseRows(page) {
  return page.$$eval('#bases .base-label', (labels) => ({
    rows: Object.fromEntries(labels.map((l) => [l.textContent, l.nextElementSibling.textContent])),
    on: labels.filter((l) => l.classList.contains('on')).map((l) => l.textContent),
  }));
}

/** The bit buttons from bit 63 down to 0: text and enabled state. */
async function bits(page) {
  return page.$$eval('#bitgrid button', (buttons) =>
    buttons.map((b) => ({
      title: b.title,
      one: b.textContent === '1',
      on: b.classList.contains('on'),
      disabled: b.disabled,
    })),
  );
}

const bitButton = (page, n) => page.locator(`#bitgrid button[data-bit="${n}"]`);
const baseRow = (page, label) => page.locator('#bases .base-label', { hasText: label });

test('the value 10 in all four bases; the grid in nibbles from bit 63 down', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 10 });
  await clickKeys(page, 'd:1 d:0');
  expect(await baseRows(page)).toEqual({
    rows: { HEX: 'A', DEC: '10', OCT: '12', BIN: '1010' },
    on: ['DEC'],
  });
  const grid = await bits(page);
  expect(grid).toHaveLength(64);
  expect(grid[0].title).toBe('bit 63');
  expect(grid[63].title).toBe('bit 0');
  expect(grid.filter((b) => b.one).map((b) => b.title)).toEqual(['bit 3', 'bit 1']);
  expect(grid.every((b) => b.one === b.on && !b.disabled)).toBe(true);
  expect(await page.$$eval('#bitgrid .nib-label', (l) => l.map((e) => e.textContent))).toEqual([
    '60',
    '56',
    '52',
    '48',
    '44',
    '40',
    '36',
    '32',
    '28',
    '24',
    '20',
    '16',
    '12',
    '8',
    '4',
    '0',
  ]);
  await expect(page.locator('#bitgrid')).toHaveAttribute('title', 'Bits — click to flip');
  await expect(baseRow(page, 'OCT')).toHaveAttribute('title', 'OCT');
});

test('−1 as a byte: all ones, and the bits beyond the word disabled', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 10, word: 'byte' });
  await clickKeys(page, 'd:1 neg');
  expect((await model(page)).expr).toBe('-1');
  expect((await baseRows(page)).rows).toEqual({
    HEX: 'FF',
    DEC: '-1',
    OCT: '377',
    BIN: '1111 1111',
  });
  const grid = await bits(page);
  expect(grid.every((b) => b.one)).toBe(true);
  expect(grid.filter((b) => !b.disabled).map((b) => b.title)).toEqual(
    [7, 6, 5, 4, 3, 2, 1, 0].map((n) => `bit ${n}`),
  );
});

test('flipping bit 7 of a zero byte gives −128', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 16, word: 'byte' });
  await bitButton(page, 7).click();
  expect(await model(page)).toMatchObject({ expr: '80', caret: 2, done: false, error: null });
  expect((await baseRows(page)).rows.DEC).toBe('-128');
  await expect(bitButton(page, 7)).toHaveText('1');
  expect(await takeSounds(page)).toEqual(['soft']);
  // and back; a disabled bit takes no click
  await bitButton(page, 7).click();
  await bitButton(page, 12).click({ force: true });
  expect((await model(page)).expr).toBe('0');
  expect(await takeSounds(page)).toEqual(['soft']);
});

test('a bit flip ends a finished calculation and clears an error', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 10, word: 'word' });
  await clickKeys(page, 'd:5 op:/ d:0 eq');
  expect((await model(page)).error).toBe('divzero');
  await bitButton(page, 0).click();
  // the expression does not evaluate, so the answer 0 is the current value
  expect(await model(page)).toMatchObject({ expr: '1', done: false, error: null });
  await expect(resultLine(page)).toHaveText('1');
  await expect(bitButton(page, 16)).toBeDisabled();
  await expect(bitButton(page, 15)).toBeEnabled();
});

test.describe('switching the base', () => {
  test('a typed expression becomes its value in the new base', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 10 });
    await clickKeys(page, 'd:1 d:2 op:+ d:3');
    await takeSounds(page);
    await baseRow(page, 'HEX').click();
    expect(await model(page)).toMatchObject({ expr: 'F', caret: 1, done: false });
    expect((await baseRows(page)).on).toEqual(['HEX']);
    await expect(page.locator('#keypad .key:disabled')).toHaveCount(0);
    expect(await page.evaluate(() => App.S.base)).toBe(16);
    expect(JSON.parse(await page.evaluate(() => localStorage.getItem('tl.settings'))).base).toBe(
      16,
    );
    expect(await takeSounds(page)).toEqual(['soft']);
  });

  test('an empty expression stays empty; the answer shows in the new base', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 10 });
    await clickKeys(page, 'd:8 eq clr');
    await page.locator('#bases .base-value').nth(2).click(); // the OCT row's value
    expect((await model(page)).expr).toBe('');
    await expect(resultLine(page)).toHaveText('10');
    expect((await baseRows(page)).on).toEqual(['OCT']);
  });

  test('an expression that does not evaluate gives way to the answer', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 10 });
    await clickKeys(page, 'd:9 eq d:7 op:+');
    await baseRow(page, 'BIN').click();
    expect((await model(page)).expr).toBe('1001');
  });

  test('the current base row does nothing and stays silent', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16 });
    await clickKeys(page, 'd:1 op:+');
    await takeSounds(page);
    await baseRow(page, 'HEX').click();
    expect((await model(page)).expr).toBe('1+');
    expect(await takeSounds(page)).toEqual([]);
    await expect(keyOf(page, 'd:F')).toBeEnabled();
  });
});

test('the panel shows only in the programmer mode', async ({ page }) => {
  await openCalculator(page, { mode: 'standard' });
  await expect(page.locator('#progPanel')).toBeHidden();
  await page.keyboard.press('Alt+3');
  await expect(page.locator('#progPanel')).toBeVisible();
  await expect(page.locator('#bitgrid button')).toHaveCount(64);
});
