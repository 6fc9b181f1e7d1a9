// Paste from other programs, whatever text form they offer, and nothing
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
 * Puts text on the X clipboard from another process, which keeps owning it
 * and offers it in the one text form `target` only.
 */
async function otherProgramCopies(text, target) {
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

// The text forms X programs offer: GTK, Qt and browsers; xterm, xclip's
// default and older toolkits; the catch-all of the oldest.
const TARGETS = ['text/plain;charset=utf-8', 'UTF8_STRING', 'STRING', 'TEXT'];

for (const target of TARGETS) {
  test(`Ctrl+V pastes what another program offers as ${target} alone`, async () => {
    const owner = await otherProgramCopies('(2+3)*4', target);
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
}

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
