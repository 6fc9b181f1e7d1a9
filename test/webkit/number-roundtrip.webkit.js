// In the real window with the Dutch defaults: a result copied with Ctrl+C
// lands on the system clipboard as shown, and Ctrl+V reads it back as the
// same value.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { Key } from 'selenium-webdriver';
import { displayText, launch, pageErrors, until } from './harness.js';

const run = promisify(execFile);

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

const ctrl = (letter) =>
  app.driver.actions().keyDown(Key.CONTROL).sendKeys(letter).keyUp(Key.CONTROL).perform();

function clipboardText() {
  return run('xclip', ['-selection', 'clipboard', '-o'], { env: app.env }).then(
    ({ stdout }) => stdout,
    () => '',
  );
}

// typed → the result as shown (and copied) → the value equals gives back
const CASES = [
  ['1500', '1.500', 1500],
  ['1234567,5', '1.234.567,5', 1234567.5],
  ['-2,25', '-2,25', -2.25],
];

for (const [typed, shown, value] of CASES) {
  test(`${shown} copied and pasted back is ${value}`, async () => {
    const keys = app.driver.actions();
    await keys.sendKeys(Key.ESCAPE, typed.replace('-', ''), Key.ENTER).perform();
    if (typed.startsWith('-')) await app.driver.actions().sendKeys(Key.F9, Key.ENTER).perform();
    await until(async () => (await displayText(app.driver)).result === shown, 'the result');
    await ctrl('c');
    await until(async () => (await clipboardText()) === shown, `the clipboard to hold ${shown}`);
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    await ctrl('v');
    await until(async () => (await displayText(app.driver)).expr !== '', 'the pasted text');
    await app.driver.actions().sendKeys(Key.ENTER).perform();
    await until(async () => (await displayText(app.driver)).result === shown, 'the same result');
    // the answer as the page keeps it for the next start
    const ans = await app.driver.executeScript("return localStorage.getItem('tl.ans')");
    assert.equal(JSON.parse(ans), value);
    assert.deepEqual(await pageErrors(app.driver), []);
  });
}
