// The exactness mark and "Copy all" in the real window: the mark after
// equals, and the history on the desktop clipboard as a spreadsheet of the
// page's language reads it, with the decimal comma and with the point.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { By, Key } from 'selenium-webdriver';
import { launch, pageErrors, until } from './harness.js';

const run = promisify(execFile);

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

const mark = () =>
  app.driver.executeScript("return document.getElementById('result').dataset.mark ?? null");

async function clipboardText() {
  try {
    const { stdout } = await run('xclip', ['-selection', 'clipboard', '-o'], { env: app.env });
    return stdout;
  } catch {
    return null; // nothing owns the clipboard yet
  }
}

async function copyAllReads(expected) {
  await app.driver.findElement(By.id('historyCopy')).click();
  await until(
    async () => (await clipboardText()) === expected,
    `the clipboard to read ${expected}`,
  );
}

test('the mark after equals, and the history copied in either decimal mark', async () => {
  for (const [keys, expected] of [
    ['0,1+0,2', '='],
    ['1/3', '≈'],
  ]) {
    await app.driver.actions().sendKeys(Key.ESCAPE, keys, Key.ENTER).perform();
    await until(async () => (await mark()) === expected, `${keys} marked ${expected}`);
  }
  await copyAllReads('1÷3\t0,333333333333333\n0,1+0,2\t0,3');

  await app.driver.executeScript(`document.querySelector('#setLang [data-v="en"]').click()`);
  await copyAllReads('1÷3\t0.333333333333333\n0.1+0.2\t0.3');
  assert.deepEqual(await pageErrors(app.driver), []);
});
