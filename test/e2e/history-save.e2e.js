// "Save as CSV": the history as a CSV file in the language of the page; in
// the host through its save dialog, in a plain browser as a download.
import { readFile } from 'node:fs/promises';
import { expect, test } from '@playwright/test';
import { act, openCalculator, settingsItem } from './display-helpers.js';
import { callsOf, installFakeHost } from './shell-fake-host.js';

const saveButton = (page) => page.locator('#historySave');
const BOM = '\ufeff';
const CASES = [
  {
    lang: 'nl',
    decimal: ',',
    label: 'Opslaan als CSV',
    name: 'Tallyra geschiedenis.csv',
    csv: `${BOM}"max(1,5;2)";2\r\n1234,5−5000;-3765,5\r\n'−1÷4;-0,25\r\n`,
  },
  {
    lang: 'en',
    decimal: '.',
    label: 'Save as CSV',
    name: 'Tallyra history.csv',
    csv: `${BOM}"max(1.5,2)",2\r\n1234.5−5000,-3765.5\r\n'−1÷4,-0.25\r\n`,
  },
];
const ENTRIES = 'op:- d:1 op:/ d:4 eq clr d:1 d:2 d:3 d:4 dot d:5 op:- d:5 d:0 d:0 d:0 eq clr';
const MAX = 'fn:max d:1 dot d:5 paste:, d:2 rp eq';

for (const { lang, decimal, label, name, csv } of CASES) {
  test(`without a host the file comes as a download (${lang})`, async ({ page }) => {
    await openCalculator(page, settingsItem({ lang, decimal }));
    await act(page, ENTRIES);
    await page.evaluate(() => App.setMode('scientific'));
    await act(page, MAX);
    await expect(saveButton(page)).toHaveAttribute('aria-label', label);
    const [download] = await Promise.all([page.waitForEvent('download'), saveButton(page).click()]);
    expect(download.suggestedFilename()).toBe(name);
    expect(await readFile(await download.path(), 'utf8')).toBe(csv);
  });
}

test('in the host the text goes to its save command; a cancel is silent, a failure is told', async ({
  page,
}) => {
  await installFakeHost(page, { commands: { save_text_file: 'cancelled' } });
  await openCalculator(page, settingsItem({ lang: 'en' }));
  await act(page, 'd:2 op:/ d:8 eq');
  await saveButton(page).click();
  await expect
    .poll(() => callsOf(page, 'save_text_file'))
    .toEqual([{ text: `${BOM}2÷8,0.25\r\n`, name: 'Tallyra history.csv' }]);
  await expect(page.locator('#toast')).not.toHaveClass(/\bon\b/);
  for (const [answer, toast] of [
    ['saved', 'History saved'],
    ['error', 'Could not save the file'],
    [null, 'Could not save the file'],
    ['throw', 'Could not save the file'],
  ]) {
    await page.evaluate((a) => {
      window.__host.commands.save_text_file = a;
      document.getElementById('toast').classList.remove('on');
    }, answer);
    await saveButton(page).click();
    await expect(page.locator('#toast.on')).toHaveText(toast);
  }
});
