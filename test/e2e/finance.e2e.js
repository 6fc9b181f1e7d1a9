import { expect, test } from '@playwright/test';
import {
  canvasInk,
  changeSettings,
  expectNoBrokenNumbers,
  expectTiles,
  openTool,
  tilesOf,
} from './tools-helpers.js';

const field = (page, id) => page.locator(`#${id}`);
const tab = (page, key) => page.locator(`#finTabs [data-tab="${key}"]`);
const pane = (page, key) => page.locator(`.fin-pane[data-tab="${key}"]`);

test.describe('the finance view', () => {
  // Shared test machines can be slow to start a browser page.
  test.describe.configure({ timeout: 60_000 });

  test('VAT: start values, included VAT, presets and the free rate', async ({ page }) => {
    const errors = await openTool(page, 'finance');
    await expectTiles(page, 'vOut', [
      ['Inclusief btw', '€ 121,00'],
      ['Exclusief btw', '€ 100,00'],
      ['Btw-bedrag (21%)', '€ 21,00'],
      ['Inclusief btw', '€ 121,00'],
    ]);
    await field(page, 'vIncl').check();
    await expectTiles(page, 'vOut', [
      ['Exclusief btw', '€ 82,64'],
      ['Exclusief btw', '€ 82,64'],
      ['Btw-bedrag (21%)', '€ 17,36'],
      ['Inclusief btw', '€ 100,00'],
    ]);
    await field(page, 'vIncl').uncheck();

    await page.locator('#vRate [data-v="9"]').click();
    await expect(page.locator('#vRate .on')).toHaveText('9%');
    await expect(page.locator('#vRate [data-v="9"]')).toHaveAttribute('aria-pressed', 'true');
    await field(page, 'vCustom').fill('6');
    await expect(page.locator('#vRate .on')).toHaveCount(0);
    await expect.poll(() => tilesOf(page, 'vOut')).toContainEqual(['Btw-bedrag (6%)', '€ 6,00']);
    // Emptied again: the last preset counts, although no button is marked.
    await field(page, 'vCustom').fill('');
    await expect.poll(() => tilesOf(page, 'vOut')).toContainEqual(['Btw-bedrag (9%)', '€ 9,00']);
    await expect(page.locator('#vRate .on')).toHaveCount(0);
    await page.locator('#vRate [data-v="0"]').click();
    await expect.poll(() => tilesOf(page, 'vOut')).toContainEqual(['Btw-bedrag (0%)', '€ 0,00']);

    await field(page, 'vAmount').fill('1.250,50');
    await expect.poll(() => tilesOf(page, 'vOut')).toContainEqual(['Exclusief btw', '€ 1.250,50']);
    await field(page, 'vAmount').fill('abc');
    await expectTiles(page, 'vOut', []);
    expect(errors).toEqual([]);
  });

  for (const [lang, decimal, typed, expected] of [
    ['nl', 'auto', '4,5', ['Per maand · Annuïteit', '€ 1.266,71']],
    ['nl', '.', '4.5', ['Per maand · Annuïteit', '€ 1,266.71']],
    ['en', 'auto', '4.5', ['Per month · Annuity', '€ 1,266.71']],
    ['en', ',', '4,5', ['Per month · Annuity', '€ 1.266,71']],
  ]) {
    test(`loan in ${lang} with the decimal setting ${decimal}`, async ({ page }) => {
      await openTool(page, 'finance', { lang, decimal }, { 'tl.finTab': '"loan"' });
      const dec = typed.includes(',') ? ',' : '.';
      await expect(field(page, 'lR')).toHaveValue(`3${dec}9`);
      const monthly = lang === 'en' ? 'Per month · Annuity' : 'Per maand · Annuïteit';
      const start = dec === ',' ? '€ 1.179,17' : '€ 1,179.17';
      await expect.poll(async () => (await tilesOf(page, 'lOut'))[0]).toEqual([monthly, start]);
      await field(page, 'lR').fill(typed);
      await expect.poll(async () => (await tilesOf(page, 'lOut'))[0]).toEqual(expected);
    });
  }

  test('English start values read with the decimal point', async ({ page }) => {
    await openTool(page, 'finance', { lang: 'en' }, { 'tl.finTab': '"tip"' });
    await expect(field(page, 'kP')).toHaveValue('79.95');
    await expect(field(page, 'tB')).toHaveValue('86.40');
    await expectTiles(page, 'kOut', [
      ['You pay', '€ 59.96'],
      ['You save', '€ 19.99'],
    ]);
    await expectTiles(page, 'tOut', [
      ['Per person', '€ 23.76'],
      ['Tip amount', '€ 8.64'],
      ['Total', '€ 95.04'],
    ]);
    await field(page, 'tN').fill('0');
    await expect
      .poll(async () => (await tilesOf(page, 'tOut'))[0])
      .toEqual(['Per person', '€ 95.04']);
    await field(page, 'tN').fill('');
    await expect
      .poll(async () => (await tilesOf(page, 'tOut'))[0])
      .toEqual(['Per person', '€ 95.04']);
    await field(page, 'kD').fill('');
    await expect.poll(async () => (await tilesOf(page, 'kOut'))[0]).toEqual(['You pay', '€ 79.95']);
  });

  test('a switch of the decimal separator keeps the fields reading the same', async ({ page }) => {
    await openTool(page, 'finance', {}, { 'tl.finTab': '"loan"' });
    await field(page, 'lP').fill('250000*1,1');
    await changeSettings(page, { lang: 'en' }, 'lang');
    await expect(field(page, 'lR')).toHaveValue('3.9');
    await expect(field(page, 'lP')).toHaveValue('250000*1.1');
    await expect.poll(async () => (await tilesOf(page, 'lOut'))[0][1]).toBe('€ 1,297.09');
    await changeSettings(page, { decimal: ',' }, 'format');
    await expect(field(page, 'lR')).toHaveValue('3,9');
    await expect(field(page, 'lP')).toHaveValue('250000*1,1');
    await expect.poll(async () => (await tilesOf(page, 'lOut'))[0][1]).toBe('€ 1.297,09');
  });

  test('the savings tab and its chart', async ({ page }) => {
    await openTool(page, 'finance', { lang: 'en' }, { 'tl.finTab': '"save"' });
    await expectTiles(page, 'sOut', [
      ['Final value', '€ 84,467.84'],
      ['Deposited', '€ 53,000.00'],
      ['Interest earned', '€ 31,467.84'],
    ]);
    await expect(field(page, 'sChart')).toHaveAttribute(
      'aria-label',
      'Growth: € 5,000.00 → € 84,467.84; Deposited: € 5,000.00 → € 53,000.00; Term (years): 20',
    );
    await field(page, 'sN').fill('150');
    await expect(page.locator('#sOut')).toHaveText('Term: at most 100 years');
    await expect(field(page, 'sChart').locator('..')).toBeHidden();
    await field(page, 'sN').fill('2.5');
    await expect
      .poll(async () => (await tilesOf(page, 'sOut'))[1])
      .toEqual(['Deposited', '€ 11,000.00']);
    await expect(field(page, 'sChart')).toHaveAttribute('aria-label', /Term \(years\): 3$/);
    await field(page, 'sN').fill('0');
    await expectTiles(page, 'sOut', [
      ['Final value', '€ 5,000.00'],
      ['Deposited', '€ 5,000.00'],
      ['Interest earned', '€ 0.00'],
    ]);
    for (const id of ['sP', 'sD', 'sR', 'sN']) await field(page, id).fill('x');
    await expect
      .poll(async () => (await tilesOf(page, 'sOut'))[0])
      .toEqual(['Final value', '€ 0.00']);
  });

  test('a loan at a tiny rate pays back the amount, with no interest below nothing', async ({
    page,
  }) => {
    await openTool(page, 'finance', {}, { 'tl.finTab': '"loan"' });
    for (const rate of ['1e-9', '1e-13']) {
      await field(page, 'lR').fill(rate);
      await expect
        .poll(() => tilesOf(page, 'lOut'), rate)
        .toEqual([
          ['Per maand · Annuïteit', '€ 694,44'],
          ['Totale rente', '€ 0,00'],
          ['Totaal betaald', '€ 250.000,00'],
        ]);
    }
  });

  test('the tab persists, and arrow keys move between tabs', async ({ page }) => {
    await openTool(page, 'finance');
    await expect(tab(page, 'vat')).toHaveClass(/\bon\b/);
    await tab(page, 'loan').click();
    await expect(pane(page, 'loan')).toBeVisible();
    await expect(pane(page, 'vat')).toBeHidden();
    expect(await page.evaluate(() => localStorage.getItem('tl.finTab'))).toBe('"loan"');
    await page.keyboard.press('ArrowRight');
    await expect(tab(page, 'save')).toBeFocused();
    await expect(tab(page, 'save')).toHaveAttribute('aria-selected', 'true');
    await page.reload();
    await expect(tab(page, 'save')).toHaveClass(/\bon\b/);
    await expect(pane(page, 'save')).toBeVisible();
    await expect.poll(async () => (await tilesOf(page, 'sOut')).length).toBe(3);
  });

  test('a stored tab that is no tab opens VAT', async ({ page }) => {
    for (const stored of ['"mortgage"', '42', '{"tab":"loan"}', 'not json']) {
      const errors = await openTool(page, 'finance', {}, { 'tl.finTab': stored });
      await expect(tab(page, 'vat')).toHaveClass(/\bon\b/);
      await expect(pane(page, 'vat')).toBeVisible();
      expect(errors).toEqual([]);
      await page.evaluate(() => sessionStorage.clear());
    }
  });

  test('the loan chart is drawn, and redrawn for a theme and a size', async ({ page }) => {
    await openTool(page, 'finance', { theme: 'dark' }, { 'tl.finTab': '"loan"' });
    const chart = field(page, 'lChart');
    await expect(chart).toHaveAttribute('aria-label', /^Restschuld: € 250\.000,00 → € 0,00; /);
    const dark = await canvasInk(page, 'lChart');
    expect(dark.inked).toBeGreaterThan(dark.width * dark.height * 0.1);

    await changeSettings(page, { theme: 'light' }, 'theme');
    await expect.poll(async () => (await canvasInk(page, 'lChart')).sum).not.toBe(dark.sum);

    await page.setViewportSize({ width: 520, height: 700 });
    await expect.poll(async () => (await canvasInk(page, 'lChart')).width).toBeLessThan(dark.width);
    const narrow = await canvasInk(page, 'lChart');
    expect(narrow.inked).toBeGreaterThan(0);

    // While another mode shows, the hidden chart is left alone.
    await page.keyboard.press('Alt+8');
    await page.setViewportSize({ width: 640, height: 700 });
    await page.waitForTimeout(200);
    expect((await canvasInk(page, 'lChart')).width).toBe(narrow.width);
  });

  test('hostile input ends in a dash or no tiles, never in a broken number', async ({ page }) => {
    const errors = await openTool(page, 'finance', { lang: 'en' }, { 'tl.finTab': '"loan"' });
    const cases = [
      ['lR', '10^6', 'Per month · Annuity'],
      ['lR', '0', 'Per month · Annuity'],
      ['lN', '10000', 'Per month · Annuity'],
      ['lN', '10^300', 'Per month · Annuity'],
      ['lP', '9^300', 'Per month · Annuity'],
      ['lR', '10^300', 'Per month · Annuity'],
      ['lR', '-50', 'Per month · Annuity'],
    ];
    for (const [id, text, hero] of cases) {
      await field(page, 'lP').fill('250000');
      await field(page, 'lR').fill('3.9');
      await field(page, 'lN').fill('30');
      await field(page, id).fill(text);
      await expect.poll(async () => (await tilesOf(page, 'lOut'))[0]?.[0]).toBe(hero);
      await expectNoBrokenNumbers(page, 'view-finance');
    }
    for (const [id, text] of [
      ['lP', '0'],
      ['lN', '0'],
      ['lR', 'abc'],
      ['lP', '1/0'],
      ['lN', '1e6'],
    ]) {
      await field(page, id).fill(text);
      await expectTiles(page, 'lOut', []);
      await expect(page.locator('#lChart').locator('..')).toBeHidden();
    }
    await tab(page, 'vat').click();
    await field(page, 'vAmount').fill('10^308*10');
    await expectTiles(page, 'vOut', []);
    await field(page, 'vAmount').fill('10^308');
    await field(page, 'vCustom').fill('-100');
    await field(page, 'vIncl').check();
    await expectNoBrokenNumbers(page, 'view-finance');
    await expect.poll(async () => (await tilesOf(page, 'vOut'))[0]).toEqual(['Excluding VAT', '—']);
    expect(errors).toEqual([]);
  });
});
