// Paste from other programs: the page may read the clipboard, and nothing
// else the page could ask for is granted.
import assert from 'node:assert/strict';
import { execFile, spawn } from 'node:child_process';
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

/**
 * Puts text on the X clipboard from another process, which keeps owning it.
 * It offers the text as GTK, Qt and browsers do (WebKitGTK reads no older
 * X targets such as UTF8_STRING alone).
 */
async function otherProgramCopies(text) {
  const target = 'text/plain;charset=utf-8';
  const owner = spawn('xclip', ['-selection', 'clipboard', '-quiet', '-i', '-t', target], {
    env: app.env,
    stdio: ['pipe', 'ignore', 'ignore'],
  });
  owner.stdin.end(text);
  // Until the owner has taken the selection, reading it fails.
  await until(
    () =>
      run('xclip', ['-selection', 'clipboard', '-o', '-t', target], { env: app.env }).then(
        ({ stdout }) => stdout === text,
        () => false,
      ),
    'the clipboard to hold the text',
  );
  return owner;
}

test('Ctrl+V pastes what another program copied', async () => {
  const owner = await otherProgramCopies('(2+3)*4');
  try {
    await app.driver.actions().sendKeys(Key.ESCAPE).perform();
    await app.driver.actions().keyDown(Key.CONTROL).sendKeys('v').keyUp(Key.CONTROL).perform();
    await until(
      async () => (await displayText(app.driver)).expr === '(2+3)×4',
      'the pasted expression',
    );
    await app.driver.actions().sendKeys(Key.ENTER).perform();
    assert.equal((await displayText(app.driver)).result, '20');
  } finally {
    owner.kill();
  }
  assert.deepEqual(await pageErrors(app.driver), []);
});

test('every other permission is refused', async () => {
  const answers = await app.driver.executeAsyncScript(`
    const done = arguments[arguments.length - 1];
    const notification = Notification.requestPermission();
    const position = new Promise((resolve) =>
      navigator.geolocation.getCurrentPosition(
        () => resolve('granted'),
        (error) => resolve(error.code === error.PERMISSION_DENIED ? 'denied' : error.message),
      ),
    );
    Promise.all([notification, position]).then(done, (error) => done(String(error)));
  `);
  assert.deepEqual(answers, ['denied', 'denied']);
});
