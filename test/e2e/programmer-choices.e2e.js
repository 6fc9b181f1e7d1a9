// The programmer panel's own choices in Chromium: the unsigned reading and
// the floating-point view of the bits, by mouse and keyboard, in both
// languages, after a reload, and as people see them (an accessibility audit
// and a screenshot in both themes; the screenshots land in the test's output
// folder).
import { expect, test } from '@playwright/test';
import { auditFindings } from './axe-helpers.js';
import { clickKeys, model, openCalculator, resultLine, takeSounds } from './keypad-helpers.js';

test.describe.configure({ timeout: 90_000 });

const unsignedSwitch = (page) => page.locator('#progUnsigned');
const floatSwitch = (page) => page.locator('#progFloat');
const bitButton = (page, n) => page.locator(`#bitgrid button[data-bit="${n}"]`);
const numberField = (page) => page.locator('#fvInput');

/** The base rows as {HEX: text, …}. */
async function baseRows(page) {
  return page.$$eval('#bases .base-label', (labels) =>
    Object.fromEntries(labels.map((l) => [l.textContent, l.nextElementSibling.textContent])),
  );
}

/** What the floating-point view shows. */
async function floatRows(page) {
  return page.evaluate(() => {
    const text = (id) => document.getElementById(id).textContent;
    return {
      value: text('fvValue'),
      kind: text('fvKind'),
      exp: text('fvExp'),
      mant: text('fvMant'),
    };
  });
}

/** Stores the two choices before the page's scripts run. */
const storeChoices = (page, text) =>
  page.addInitScript((item) => localStorage.setItem('tl.prog', item), text);

const storedChoices = (page) =>
  page.evaluate(() => JSON.parse(localStorage.getItem('tl.prog') ?? 'null'));

test.describe('the unsigned reading', () => {
  test('the rows, the result and the expression read the pattern as 0 … 255', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 10, word: 'byte' });
    await clickKeys(page, 'd:8 neg');
    expect((await baseRows(page)).DEC).toBe('-8');
    await expect(unsignedSwitch(page)).toHaveAttribute('aria-pressed', 'false');
    await takeSounds(page);
    await unsignedSwitch(page).click();
    await expect(unsignedSwitch(page)).toHaveAttribute('aria-pressed', 'true');
    expect(await baseRows(page)).toEqual({ HEX: 'F8', DEC: '248', OCT: '370', BIN: '1111 1000' });
    expect((await model(page)).expr).toBe('248');
    await expect(resultLine(page)).toHaveText('248');
    expect(await takeSounds(page)).toEqual(['soft']);
    // Division is unsigned now; the history entry keeps the reading.
    await clickKeys(page, 'op:/ d:3 eq');
    await expect(resultLine(page)).toHaveText('82');
    await expect(page.locator('#historyList .hist-item').first()).toContainText('82');
    expect(await storedChoices(page)).toEqual({ unsigned: true, float: false });
    // Back to signed: the same pattern, read with its sign.
    await unsignedSwitch(page).click();
    expect((await baseRows(page)).DEC).toBe('82');
    await clickKeys(page, 'clr d:2 d:0 d:0');
    expect((await baseRows(page)).DEC).toBe('-56');
  });

  test('recalling an unsigned entry turns the reading back on', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 10, word: 'byte' });
    await unsignedSwitch(page).click();
    await clickKeys(page, 'd:2 d:0 d:0 eq');
    await unsignedSwitch(page).click();
    await expect(resultLine(page)).toHaveText('-56');
    await page.locator('#historyList .hist-item').first().click();
    await expect(unsignedSwitch(page)).toHaveAttribute('aria-pressed', 'true');
    await expect(resultLine(page)).toHaveText('200');
  });
});

test.describe('the floating-point view', () => {
  test('bands, decoded value and bit clicks walk through binary64', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16 });
    await expect(page.locator('#floatView')).toBeHidden();
    await floatSwitch(page).click();
    await expect(floatSwitch(page)).toHaveAttribute('aria-pressed', 'true');
    await expect(page.locator('#floatView')).toBeVisible();
    await expect(page.locator('#bases')).toBeHidden();
    const bands = await page.$$eval('#bitgrid button', (buttons) =>
      buttons.map((b) => b.dataset.band),
    );
    expect(bands).toEqual(['sign', ...Array(11).fill('exp'), ...Array(52).fill('mant')]);
    await expect(bitButton(page, 52)).toHaveAttribute('title', 'bit 52 · exponent');
    expect(await floatRows(page)).toEqual({
      value: '0',
      kind: 'Zero',
      exp: '—',
      mant: '0000000000000',
    });

    await takeSounds(page);
    await bitButton(page, 62).click();
    expect(await floatRows(page)).toEqual({
      value: '2',
      kind: 'Normal',
      exp: '1',
      mant: '0000000000000',
    });
    await bitButton(page, 51).click();
    expect(await floatRows(page)).toEqual({
      value: '3',
      kind: 'Normal',
      exp: '1',
      mant: '8000000000000',
    });
    await bitButton(page, 63).click();
    expect((await floatRows(page)).value).toBe('-3');
    expect((await model(page)).expr).toBe('C008000000000000');
    expect(await takeSounds(page)).toEqual(['soft', 'soft', 'soft']);
    // The view switch leaves the input alone; the rows come back.
    await floatSwitch(page).click();
    expect((await baseRows(page)).HEX).toBe('C008 0000 0000 0000');
  });

  test('a typed number sets the word to its encoding, rounded for binary16', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16, word: 'word' });
    await floatSwitch(page).click();
    // [typed, expression, value, kind, exponent, mantissa]
    for (const [typed, expr, value, kind, exp, mant] of [
      ['65504', '7BFF', '65,504', 'Normal', '15', '3FF'],
      ['-2.5', 'C100', '-2.5', 'Normal', '1', '100'],
      ['0.1', '2E66', '0.0999755859375', 'Normal', '-4', '266'],
      ['1e-9', '0', '0', 'Zero', '—', '000'],
      ['6E-8', '1', '5.960464477539063e-8', 'Subnormal', '-14', '001'],
      ['-0', '8000', '-0', '-0', '—', '000'],
      ['70000', '7C00', '∞', '∞', '—', '000'],
      ['-inf', 'FC00', '-∞', '-∞', '—', '000'],
      ['nan', '7E00', 'NaN', 'NaN', '—', '200'],
    ]) {
      await numberField(page).fill(typed);
      expect((await model(page)).expr, typed).toBe(expr);
      expect(await floatRows(page), typed).toEqual({ value, kind, exp, mant });
      await expect(numberField(page)).not.toHaveAttribute('aria-invalid', 'true');
    }
    await numberField(page).fill('12abc');
    await expect(numberField(page)).toHaveAttribute('aria-invalid', 'true');
    expect((await model(page)).expr).toBe('7E00');
    // Typing in the field is not typing into the calculator.
    await numberField(page).fill('');
    await numberField(page).pressSequentially('1.5');
    expect((await model(page)).expr).toBe('3E00');
    // Leaving the field and changing the bits makes the typed number go.
    await bitButton(page, 0).click();
    await expect(numberField(page)).toHaveValue('');
    expect((await floatRows(page)).value).toBe('1.5009765625');
  });

  test('binary32 for a double word; a byte has no view', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16, word: 'dword' });
    await floatSwitch(page).click();
    await numberField(page).fill('0.1');
    expect((await model(page)).expr).toBe('3DCCCCCD');
    expect(await floatRows(page)).toEqual({
      value: '0.10000000149011612',
      kind: 'Normal',
      exp: '-4',
      mant: '4CCCCD',
    });
    await page.locator('#keypad .key[data-act="word"]').click();
    await page.locator('#keypad .key[data-act="word"]').click();
    expect(await page.evaluate(() => App.S.word)).toBe('byte');
    await expect(floatSwitch(page)).toBeDisabled();
    await expect(page.locator('#floatView')).toBeHidden();
    await expect(page.locator('#bases')).toBeVisible();
    // The choice stays for the next word size that has a format.
    await page.locator('#keypad .key[data-act="word"]').click();
    await expect(page.locator('#floatView')).toBeVisible();
  });
});

test('both switches and the field work from the keyboard', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 10, word: 'word' });
  const reached = [];
  for (let i = 0; i < 40 && reached.length < 2; i += 1) {
    await page.keyboard.press('Tab');
    const id = await page.evaluate(() => document.activeElement?.id);
    if ((id === 'progUnsigned' || id === 'progFloat') && !reached.includes(id)) reached.push(id);
    if (id === 'progUnsigned') await page.keyboard.press('Space');
    if (id === 'progFloat') await page.keyboard.press('Space');
  }
  expect(reached).toEqual(['progUnsigned', 'progFloat']);
  expect(await storedChoices(page)).toEqual({ unsigned: true, float: true });
  await page.keyboard.press('Tab');
  await expect(numberField(page)).toBeFocused();
  await page.keyboard.type('-2');
  expect((await model(page)).expr).toBe('49152');
});

test('the choices persist after a reload; a stored item of a wrong shape reads as off', async ({
  page,
}) => {
  await openCalculator(page, { mode: 'programmer', base: 10, word: 'word' });
  await unsignedSwitch(page).click();
  await floatSwitch(page).click();
  await page.reload();
  await expect(unsignedSwitch(page)).toHaveAttribute('aria-pressed', 'true');
  await expect(floatSwitch(page)).toHaveAttribute('aria-pressed', 'true');
  await expect(page.locator('#floatView')).toBeVisible();

  await page.evaluate(() => localStorage.setItem('tl.prog', '{"unsigned":"yes","float":1}'));
  await page.reload();
  await expect(unsignedSwitch(page)).toHaveAttribute('aria-pressed', 'false');
  await expect(floatSwitch(page)).toHaveAttribute('aria-pressed', 'false');
  await expect(page.locator('#bases')).toBeVisible();
});

test('Dutch labels', async ({ page }) => {
  await storeChoices(page, '{"unsigned":false,"float":true}');
  await openCalculator(page, { mode: 'programmer', lang: 'nl', word: 'dword' });
  await expect(unsignedSwitch(page)).toHaveText('Zonder teken');
  await expect(floatSwitch(page)).toHaveAttribute('title', 'Drijvende komma (IEEE 754)');
  await numberField(page).fill('-0,5');
  expect(await floatRows(page)).toEqual({
    value: '-0,5',
    kind: 'Normaal',
    exp: '-1',
    mant: '000000',
  });
  await expect(bitButton(page, 0)).toHaveAttribute('title', 'bit 0 · mantisse');
});

/** Waits until nothing in the page moves, so colours are read at rest. */
async function settled(page) {
  await page.evaluate(async () => {
    const running = document
      .getAnimations()
      .filter((a) => a.effect?.getTiming().iterations !== Infinity);
    await Promise.all(running.map((a) => a.finished.catch(() => {})));
  });
}

for (const theme of ['dark', 'light']) {
  for (const float of [true, false]) {
    const view = float ? 'float' : 'integer';
    test(`the ${view} view read unsigned, ${theme}: audit and screenshot`, async ({
      page,
    }, info) => {
      test.setTimeout(180_000);
      await storeChoices(page, JSON.stringify({ unsigned: true, float }));
      await openCalculator(page, { mode: 'programmer', theme, base: 16 });
      await clickKeys(page, 'd:C d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0');
      await settled(page);
      await page.screenshot({ path: info.outputPath(`programmer-${view}-${theme}.png`) });
      expect(await auditFindings(page, '#progPanel')).toEqual([]);
    });
  }

  test(`the float view fits a 538 × 538 page, ${theme}`, async ({ page }, info) => {
    await page.setViewportSize({ width: 538, height: 538 });
    await storeChoices(page, '{"unsigned":true,"float":true}');
    await openCalculator(page, { mode: 'programmer', theme, base: 16 });
    await numberField(page).fill('-1.75');
    await numberField(page).blur();
    await settled(page);
    await page.screenshot({ path: info.outputPath(`programmer-float-${theme}-538.png`) });
    const overflow = await page
      .locator('#progPanel')
      .evaluate((panel) => panel.scrollWidth - panel.clientWidth);
    expect(overflow).toBe(0);
    await expect(page.locator('#keypad .key[data-act="eq"]')).toBeInViewport();
  });
}
