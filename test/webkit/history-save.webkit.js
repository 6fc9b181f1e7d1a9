// "Save as CSV" in the real window: the host's save dialog (answered by the
// test build with a path, as if typed) and the file it writes.
import assert from 'node:assert/strict';
import { mkdirSync, readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { bridge, createFolders, launch, pageErrors, until } from './harness.js';

let app;
let saved;
before(async () => {
  const folders = createFolders();
  mkdirSync(join(folders.base, 'chosen'));
  saved = join(folders.base, 'chosen', 'rekenwerk.csv');
  app = await launch({ folders, env: { TALLYRA_TEST_SAVE_AS: saved } });
  app.disposeFolders = folders.dispose;
});
after(async () => {
  await app?.quit();
  app?.disposeFolders();
});

const script = (source) => app.driver.executeScript(source);
const readSaved = () => {
  try {
    return readFileSync(saved, 'utf8');
  } catch {
    return null;
  }
};

test('the history goes through the save dialog into the chosen file, in Dutch CSV', async () => {
  const { driver } = app;
  await driver.actions().sendKeys(Key.ESCAPE, '1/4', Key.ENTER).perform();
  await driver.actions().sendKeys(Key.ESCAPE, '1234,5-5000', Key.ENTER).perform();
  await until(
    () => script("return document.querySelectorAll('#historyList .hist-item').length === 2"),
    'two entries',
  );
  await driver.findElement(By.id('historySave')).click();
  const text = await until(readSaved, 'the saved file', 20_000);
  assert.equal(text, '\ufeff1234,5−5000;-3765,5\r\n1÷4;0,25\r\n');
  await until(
    () =>
      script("return document.getElementById('toast').textContent === 'Geschiedenis opgeslagen'"),
    'the toast that tells it is saved',
  );
  assert.deepEqual(await pageErrors(driver), []);
});

test('the save command takes a text and a plain file name, nothing else', async () => {
  const bad = [
    null,
    { text: 'x' },
    { text: 1, name: 'a.csv' },
    { text: 'x', name: '' },
    { text: 'x', name: '../a.csv' },
    { text: 'x', name: 'folder/a.csv' },
    { text: 'x', name: '..' },
    { text: 'x', name: 'a'.repeat(256) },
  ];
  for (const args of bad) {
    const answer = await bridge(app.driver, 'command', 'save_text_file', args);
    assert.match(answer.error ?? '', /^bad argument: save_text_file takes/, JSON.stringify(args));
  }
});

test('a cancelled dialog answers "cancelled"', async () => {
  const other = await launch({ env: { TALLYRA_TEST_SAVE_AS: 'cancel' } });
  try {
    const outcome = await other.driver.executeAsyncScript(
      `const done = arguments[arguments.length - 1];
       App.Native.saveTextFile('1;2', 'Tallyra geschiedenis.csv').then(done, (e) => done(String(e)));`,
    );
    assert.equal(outcome, 'cancelled');
    assert.deepEqual(await pageErrors(other.driver), []);
  } finally {
    await other.quit();
  }
});
