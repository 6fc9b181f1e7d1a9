// One value for every tool in the real window: the calculator's result into
// the converter by the keyboard shortcut, and the converter's result back
// into the calculator, as numbers in the Dutch notation.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { displayText, launch, pageErrors, until } from './harness.js';

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

const script = (source) => app.driver.executeScript(source);

test('Ctrl+Shift+S sends the result to the converter; its result comes back at the caret', async () => {
  const { driver } = app;
  await driver.actions().sendKeys(Key.ESCAPE, '1234,5', Key.ENTER).perform();
  assert.equal((await displayText(driver)).result, '1.234,5');
  await driver.actions().keyDown(Key.CONTROL).keyDown(Key.SHIFT).sendKeys('s').perform();
  await driver.actions().keyUp(Key.SHIFT).keyUp(Key.CONTROL).perform();
  await until(
    () => script("return document.activeElement?.dataset.send === 'convert'"),
    'the send row to open on the converter',
  );
  await driver.actions().sendKeys(Key.ENTER).perform();
  await until(
    () => script("return document.getElementById('view-convert').classList.contains('active')"),
    'the converter',
  );
  assert.equal(await script("return document.getElementById('convIn').value"), '1234,5');

  await driver.actions().keyDown(Key.ALT).sendKeys('1').keyUp(Key.ALT).perform();
  await until(
    () => script("return document.getElementById('view-calc').classList.contains('active')"),
    'the calculator',
  );
  await driver.findElement(By.id('result')).click();
  await driver.actions().sendKeys(Key.ESCAPE, '2*(').perform();
  await driver.actions().keyDown(Key.ALT).sendKeys('5').keyUp(Key.ALT).perform();
  await driver.findElement(By.id('convIn')).clear();
  await driver.findElement(By.id('convIn')).sendKeys('0,3048');
  await until(
    () => script("return document.getElementById('convOut').textContent === '1'"),
    'one foot',
  );
  await driver.findElement(By.id('convSend')).click();
  // the expression line without the brackets it only shows as still open
  const typed = `const line = document.getElementById('expr').cloneNode(true);
     for (const ghost of line.querySelectorAll('.ghost')) ghost.remove();
     return line.textContent.replace(/\\s+/g, '');`;
  await until(async () => (await script(typed)) === '2×(1', 'the value at the caret');
  await driver.actions().sendKeys(Key.ENTER).perform();
  assert.equal((await displayText(driver)).result, '2');
  assert.deepEqual(await pageErrors(driver), []);
});
