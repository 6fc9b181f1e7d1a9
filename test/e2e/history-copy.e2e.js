// "Copy all": the history onto the clipboard as lines a spreadsheet pastes.
import { expect, test } from '@playwright/test';
import { act, openCalculator, settingsItem } from './display-helpers.js';
import { auditFindings } from './axe-helpers.js';

const copyAll = (page) => page.locator('#historyCopy');

test('copies every entry as expression, tab, result in the language of the page', async ({
  page,
  context,
}) => {
  await context.grantPermissions(['clipboard-read', 'clipboard-write']);
  const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
  await openCalculator(page, settingsItem({ lang: 'nl' }));
  await act(page, 'd:1 op:/ d:4 eq clr d:1 d:2 d:3 d:4 dot d:5 op:- d:5 d:0 d:0 d:0 eq');
  await expect(copyAll(page)).toHaveAttribute('aria-label', 'Alles kopiëren');
  await copyAll(page).click();
  await expect.poll(clipboard).toBe('1234,5−5000\t-3765,5\n1÷4\t0,25');
  await expect(page.locator('#toast')).toContainText('Gekopieerd: Geschiedenis');
  await page.locator('#sidePanel [data-tab="memory"]').click();
  await expect(copyAll(page)).toBeHidden();
});

for (const theme of ['dark', 'light']) {
  test(`the side panel with "Copy all" passes the audit in the ${theme} theme`, async ({
    page,
  }) => {
    await openCalculator(page, settingsItem({ theme }));
    await act(page, 'd:2 op:/ d:8 eq');
    await expect(copyAll(page)).toBeVisible();
    await copyAll(page).focus();
    await expect(copyAll(page)).toBeFocused();
    expect(await auditFindings(page, '#sidePanel')).toEqual([]);
  });
}
