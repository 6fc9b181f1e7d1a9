// One value for every tool: the calculator's result into the converter, a
// finance amount or the statistics list, and a tool's result back into the
// calculator at its caret, always as the number and never as the text shown.
import { expect, test } from '@playwright/test';
import { act, openCalculator, settingsItem, shownExpr } from './display-helpers.js';
import { auditFindings } from './axe-helpers.js';

const LANGUAGES = [
  { lang: 'nl', decimal: ',', carried: '1234,5', names: ['Omrekenen', 'Financieel', 'Statistiek'] },
  { lang: 'en', decimal: '.', carried: '1234.5', names: ['Converter', 'Finance', 'Statistics'] },
];

const sendButton = (page) => page.locator('#sendBtn');
const menuItem = (page, name) => page.getByRole('menuitem', { name, exact: true });

for (const { lang, decimal, carried, names } of LANGUAGES) {
  test(`the result goes to each tool as ${carried} (${lang}), by pointer and by keyboard`, async ({
    page,
  }) => {
    const errors = await openCalculator(page, {
      ...settingsItem({ lang, decimal }),
      'tl.stats': JSON.stringify('1 2'),
    });
    // a result far beyond the digits shown must still arrive whole
    await act(page, 'd:1 d:2 d:3 d:4 dot d:5 eq');

    await sendButton(page).click();
    await expect(sendButton(page)).toHaveAttribute('aria-expanded', 'true');
    await menuItem(page, names[0]).click();
    await expect(page.locator('#view-convert')).toHaveClass(/active/);
    await expect(page.locator('#convIn')).toHaveValue(carried);
    await expect(page.locator('#convIn')).toBeFocused();

    // the shortcut opens the row on its first tool; arrows move, Enter sends
    await page.keyboard.press('Alt+1');
    await page.locator('#result').click();
    await page.keyboard.press('Control+Shift+S');
    await expect(menuItem(page, names[0])).toBeFocused();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowRight');
    await expect(menuItem(page, names[2])).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(page.locator('#view-stats')).toHaveClass(/active/);
    await expect(page.locator('#stIn')).toHaveValue(`1 2 ${carried}`);
    await expect(page.locator('#stOut .tile').nth(1)).toContainText('3');

    // the finance tools take it in their first amount field; Escape closes the row untouched
    await page.keyboard.press('Alt+1');
    await page.locator('#result').click();
    await page.keyboard.press('Control+Shift+S');
    await page.keyboard.press('Escape');
    await expect(page.locator('#sendMenu')).toBeHidden();
    await expect(sendButton(page)).toBeFocused();
    await expect(page.locator('#view-calc')).toHaveClass(/active/);
    expect(await page.evaluate(() => CalcTest.record.expr)).not.toBe('');
    await sendButton(page).press('Enter');
    await menuItem(page, names[1]).press('Enter');
    await expect(page.locator('#view-finance')).toHaveClass(/active/);
    await expect(page.locator('#vAmount')).toHaveValue(carried);
    expect(errors).toEqual([]);
  });

  test(`a tool's result goes into the calculator at the caret, every digit (${lang})`, async ({
    page,
  }) => {
    await openCalculator(page, {
      ...settingsItem({ lang, decimal, mode: 'stats' }),
      'tl.stats': JSON.stringify('1 2 2'),
    });
    // the tile shows ten digits; all seventeen go
    await expect(page.locator('#stOut .tile').first()).toContainText(`1${decimal}666666667`);
    await page.evaluate(() => {
      CalcTest.act('clr');
      ['d:2', 'op:*', 'lp'].forEach((a) => CalcTest.act(a));
    });
    const mean = page.locator('#stOut .tile-cell').first().locator('.tile-send');
    await expect(mean).toHaveAccessibleName(/: (Gemiddelde|Mean)$/);
    await mean.click();
    await expect(page.locator('#view-calc')).toHaveClass(/active/);
    expect(await page.evaluate(() => CalcTest.record.expr)).toBe('2*(1.6666666666666667');
    expect(await shownExpr(page)).toContain(`(1${decimal}6666666666666667|`);

    // the converter's result goes back as its full double, not its rounded text
    await page.keyboard.press('Alt+5');
    await page.locator('#convIn').fill(`1${decimal}5`);
    const before = await page.evaluate(() => CalcTest.record.expr);
    await page.locator('#convSend').click();
    await expect(page.locator('#view-calc')).toHaveClass(/active/);
    const after = await page.evaluate(() => CalcTest.record.expr);
    // after a number the value is multiplied, as a recalled memory value is
    expect(after.startsWith(`${before}*`)).toBe(true);
    const feet = after.slice(before.length + 1);
    expect(Number(feet)).toBeCloseTo(1.5 / 0.3048, 12);
    expect(feet.replace(/\D/g, '').length).toBeGreaterThan(12);
  });
}

for (const theme of ['dark', 'light']) {
  test(`the send row and the tiles' calculator buttons pass the audit in the ${theme} theme`, async ({
    page,
  }) => {
    await openCalculator(page, settingsItem({ theme, lang: 'nl' }));
    await act(page, 'd:7 eq');
    await sendButton(page).click();
    await expect(page.locator('#sendMenu')).toBeVisible();
    expect(await auditFindings(page, '#display')).toEqual([]);
    await menuItem(page, 'Statistiek').click();
    await expect(page.locator('#stOut .tile-send').first()).toBeVisible();
    await page.locator('#stOut .tile-send').first().focus();
    expect(await auditFindings(page, '#view-stats')).toEqual([]);
    await page.keyboard.press('Alt+5');
    expect(await auditFindings(page, '#view-convert')).toEqual([]);
  });
}
