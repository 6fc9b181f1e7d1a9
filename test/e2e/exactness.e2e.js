// Exact or rounded at a glance: the sign before the result, its word for
// screen readers, and the mark each history entry keeps across a restart.
import { expect, test } from '@playwright/test';
import {
  act,
  applySettings,
  openCalculator,
  ready,
  settingsItem,
  typeFresh,
} from './display-helpers.js';
import { auditFindings } from './axe-helpers.js';

const result = (page) => page.locator('#result');
/** The sign drawn before the result's digits, "" when there is none. */
const drawnMark = (page) =>
  result(page).evaluate((el) => {
    const content = getComputedStyle(el, '::before').content;
    return content === 'none' || content === 'normal'
      ? ''
      : content.replace(/^"|" *\/ *""$|"$/g, '');
  });

test.describe('the exactness mark', () => {
  for (const [lang, decimal] of [
    ['en', '.'],
    ['nl', ','],
  ]) {
    test(`after equals and in the preview, ${lang} with "${decimal}"`, async ({ page }) => {
      await openCalculator(page, settingsItem({ lang, decimal }));
      const words =
        lang === 'en'
          ? ['Result', 'exactly', 'approximately']
          : ['Uitkomst', 'precies', 'ongeveer'];
      const number = (text) => text.replace('.', decimal);
      // [actions, mark, digits, fraction hint shown]
      const cases = [
        ['d:0 dot d:1 op:+ d:0 dot d:2 eq', '=', '0.3', false],
        ['d:1 op:/ d:3 eq', '≈', '0.333333333333333', true],
        ['d:2 op:/ d:8 eq', '=', '0.25', false],
      ];
      for (const [actions, mark, digits, hint] of cases) {
        await typeFresh(page, actions);
        await expect(result(page)).toHaveText(number(digits));
        await expect(result(page)).toHaveAttribute('data-mark', mark);
        expect(await drawnMark(page)).toBe(mark);
        const word = mark === '=' ? words[1] : words[2];
        await expect(page.locator('#announce')).toHaveText(
          `${words[0]}: ${word} ${number(digits)}`,
        );
        await expect(page.locator('#resultSub')).toHaveText(hint ? /^1\/3 · / : '');
      }
      // while typing: the preview carries the mark, a plain number none
      await typeFresh(page, 'd:1 op:/ d:3');
      await expect(result(page)).toHaveClass(/\bpreview\b/);
      await expect(result(page)).toHaveAttribute('data-mark', '≈');
      await act(page, 'op:*');
      await expect(result(page)).toHaveAttribute('data-mark', '≈');
      await act(page, 'd:3');
      await expect(result(page)).toHaveAttribute('data-mark', '=');
      await typeFresh(page, 'd:4 d:2');
      await expect(result(page)).not.toHaveAttribute('data-mark');
    });
  }

  test('digits cut by the maximum decimals read as rounded; an error has no mark', async ({
    page,
  }) => {
    await openCalculator(page, settingsItem());
    await act(page, 'd:2 op:/ d:8 eq');
    await expect(result(page)).toHaveAttribute('data-mark', '=');
    await applySettings(page, { digits: 1 });
    await expect(result(page)).toHaveText('0.3');
    await expect(result(page)).toHaveAttribute('data-mark', '≈');
    await typeFresh(page, 'd:1 op:/ d:0 eq');
    await expect(result(page)).toHaveClass(/\berror\b/);
    await expect(result(page)).not.toHaveAttribute('data-mark');
  });

  test('history entries keep their marks across a restart; damaged marks are dropped', async ({
    page,
  }) => {
    const entry = (expr, result, exact) => ({
      expr,
      result,
      ts: 1,
      angle: 'deg',
      mode: 'standard',
      exact,
    });
    const stored = [entry('1/4', 0.25, 'yes'), entry('2^0.5', 1.4142135623731, false)];
    await openCalculator(page, { ...settingsItem(), 'tl.history': JSON.stringify(stored) });
    await act(page, 'd:1 op:/ d:3 eq clr d:0 dot d:1 op:+ d:0 dot d:2 eq');
    await page.reload();
    await ready(page);
    const he = page.locator('#historyList .he');
    await expect(he).toHaveText(['0.1+0.2 =', '1÷3 ≈', '1÷4 =', '2^0.5 ≈']);
    await expect(page.locator('#historyList .he .eq.rounded')).toHaveCount(2);
    await expect(page.locator('#historyList .hist-item .sr-only')).toHaveText([
      'exactly',
      'approximately',
      'approximately',
    ]);
    const marks = await page.evaluate(() =>
      JSON.parse(localStorage.getItem('tl.history')).map((e) => e.exact),
    );
    expect(marks).toEqual([true, false, undefined, false]);
    // a recall shows the entry's own mark
    await page.locator('#historyList .hist-item').nth(1).click();
    await expect(result(page)).toHaveText('0.333333333333333');
    await expect(result(page)).toHaveAttribute('data-mark', '≈');
    await page.locator('#historyList .hist-item').nth(2).click();
    await expect(result(page)).not.toHaveAttribute('data-mark');
  });

  for (const theme of ['dark', 'light']) {
    test(`marks on the display and in the history pass the audit in the ${theme} theme`, async ({
      page,
    }) => {
      await openCalculator(page, settingsItem({ theme }));
      await act(page, 'd:2 op:/ d:8 eq clr d:1 op:/ d:3 eq');
      await expect(result(page)).toHaveAttribute('data-mark', '≈');
      expect(await auditFindings(page, '#display')).toEqual([]);
      expect(await auditFindings(page, '#historyList')).toEqual([]);
    });
  }
});
