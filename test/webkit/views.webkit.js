// Every view the drawer offers, reached as a user reaches it, renders in the
// real engine with no page error.
import assert from 'node:assert/strict';
import { execFile } from 'node:child_process';
import { mkdirSync } from 'node:fs';
import { join } from 'node:path';
import { fileURLToPath } from 'node:url';
import { after, before, test } from 'node:test';
import { promisify } from 'node:util';
import { By } from 'selenium-webdriver';
import { launch, openDrawer, pageErrors, windowId } from './harness.js';

const run = promisify(execFile);

const SHOTS = fileURLToPath(new URL('../../build/screenshots/webkit/', import.meta.url));

// Every view the program has; the drawer may offer more, which are checked too.
const ALL_VIEWS = [
  'standard',
  'scientific',
  'programmer',
  'graph',
  'convert',
  'date',
  'finance',
  'stats',
  'settings',
];

/**
 * What a view must show beyond the checks every view gets, by mode: one
 * entry per view. Each gets the driver and the view's element.
 * @type {Record<string, (driver: import('selenium-webdriver').WebDriver,
 *   view: import('selenium-webdriver').WebElement) => Promise<void>>}
 */
const VIEW_CHECKS = {
  standard: async (driver, view) => assertKeys(view, 24),
  scientific: async (driver, view) => assertKeys(view, 40),
  programmer: async (driver) =>
    assert.equal(await driver.findElement(By.id('progPanel')).isDisplayed(), true),
};

async function assertKeys(view, atLeast) {
  const keys = await view.findElements(By.css('#keypad button.key'));
  assert.ok(keys.length >= atLeast, `${keys.length} keys`);
}

let app;
before(async () => {
  app = await launch();
  mkdirSync(SHOTS, { recursive: true });
});
after(() => app?.quit());

/**
 * The window as the X server shows it, for people to look at. Taken from the
 * display rather than through the driver, whose snapshot waits on the web
 * view's next rendering and once, on a busy machine, waited for ever.
 */
async function screenshot(mode) {
  const id = await windowId(app);
  await run('import', ['-window', id, join(SHOTS, `${mode}.png`)], {
    env: app.env,
    timeout: 30_000,
  });
}

/** Two animation frames: whatever the switch changed has been painted. */
function painted(driver) {
  return driver.executeAsyncScript(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));',
  );
}

test('every view in the drawer renders without a page error', async () => {
  const { driver } = app;
  const modes = await driver.executeScript(
    "return [...document.querySelectorAll('#drawer [data-mode]')].map((b) => b.dataset.mode)",
  );
  for (const mode of ALL_VIEWS) assert.ok(modes.includes(mode), `the drawer lacks ${mode}`);
  for (const mode of modes) {
    await openDrawer(driver);
    await driver.findElement(By.css(`#drawer [data-mode="${mode}"]`)).click();
    await painted(driver);
    const view = await driver.findElement(By.css('#stage > .view.active'));
    const state = await driver.executeScript(
      `const view = arguments[0];
       const box = view.getBoundingClientRect();
       return { mode: App.S.mode, width: box.width, height: box.height,
                text: view.textContent.trim().length, title: document.getElementById('modeName').textContent };`,
      view,
    );
    assert.equal(state.mode, mode);
    assert.ok(
      state.width > 100 && state.height > 100,
      `${mode}: view of ${state.width}×${state.height}`,
    );
    assert.ok(state.text > 0, `${mode}: an empty view`);
    assert.notEqual(state.title, '', `${mode}: no mode name in the title bar`);
    await VIEW_CHECKS[mode]?.(driver, view);
    await screenshot(mode);
    assert.deepEqual(await pageErrors(driver), [], `${mode}: page errors`);
  }
});
