// Real key events typed into the calculator of the real program, and the
// display read back.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { Key } from 'selenium-webdriver';
import { displayText, launch, pageErrors } from './harness.js';

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

async function typeFresh(keys) {
  await app.driver.actions().sendKeys(Key.ESCAPE).sendKeys(Key.DELETE).perform();
  await app.driver
    .actions()
    .sendKeys(...keys)
    .perform();
  return displayText(app.driver);
}

// keys → what the display shows (Dutch number format: decimal comma)
const CASES = [
  { keys: ['12+3', Key.ENTER], expr: '12+3=', result: '15' },
  { keys: ['7*6='], expr: '7×6=', result: '42' },
  { keys: ['2^10', Key.RETURN], expr: '2^10=', result: '1.024' },
  { keys: ['1/4='], expr: '1÷4=', result: '0,25' },
  { keys: ['12345', Key.BACK_SPACE, Key.BACK_SPACE, '9'], expr: '1.239', result: '1.239' },
  { keys: ['(1+2)*3', Key.ENTER], expr: '(1+2)×3=', result: '9' },
  { keys: ['5/0='], expr: '5÷0', result: 'Delendoornul' },
];

test('typed keys reach the display', async () => {
  for (const { keys, expr, result } of CASES) {
    const shown = await typeFresh(keys);
    assert.deepEqual(shown, { expr, result }, `typing ${keys.join(' ')}`);
  }
  assert.deepEqual(await pageErrors(app.driver), []);
});

test('a burst of keys is taken in order, none lost', async () => {
  const shown = await typeFresh(['9876543210+123456789-1000', Key.ENTER]);
  assert.equal(shown.expr, '9.876.543.210+123.456.789−1.000=');
  assert.equal(shown.result, '9.999.998.999');
});

test('the page the program serves carries no way into the calculator record', async () => {
  const reach = await app.driver.executeScript(
    "return [typeof CalcTest, 'calc' in App, 'act' in App, 'render' in App]",
  );
  assert.deepEqual(reach, ['undefined', false, false, false]);
});
