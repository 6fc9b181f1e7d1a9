// The compact window in the real program: it shrinks to the compact size with
// its top-right corner in place, the placement file goes on describing the
// full window, and the full window comes back where the compact one stood.
import assert from 'node:assert/strict';
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { after, before, test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { bridge, displayText, geometry, launch, pageErrors, until } from './harness.js';

let app;
before(async () => {
  app = await launch();
});
after(() => app?.quit());

function placement() {
  try {
    const file = join(app.folders.config, 'nl.orvo.tallyra', 'window.json');
    return JSON.parse(readFileSync(file, 'utf8'));
  } catch {
    return null; // not written yet, or caught mid-write
  }
}

/** Waits until the window has this size; answers its geometry then. */
function sizedTo(width, height) {
  return until(async () => {
    const now = await geometry(app);
    const inner = (await bridge(app.driver, 'window', 'inner_size')).value;
    const seen = inner?.width === width && inner?.height === height;
    return seen && now.width === width && now.height === height && now;
  }, `the window at ${width} × ${height}`);
}

const compactShown = () =>
  app.driver.executeScript("return document.documentElement.classList.contains('compact')");

test('compact and back keep the top-right corner, and the file keeps the full window', async () => {
  const full = await sizedTo(700, 700);
  const right = full.x + full.width;
  await app.driver.findElement(By.id('pinBtn')).click();
  await app.driver.findElement(By.id('compactBtn')).click();

  const compact = await sizedTo(320, 480);
  assert.equal(compact.x + compact.width, right, 'the right edge stays');
  assert.equal(compact.y, full.y, 'the top stays');
  assert.equal(await compactShown(), true);
  await until(() => {
    const file = placement();
    return file?.width === 700 && file?.height === 700 && file.x === full.x;
  }, 'the placement file to describe the full window');

  // Keys still reach the calculator; Alt+C brings the full window back.
  await app.driver.actions().sendKeys('7*6=').perform();
  await until(
    async () => (await displayText(app.driver)).result === '42',
    'the answer in the compact window',
  ).catch(async (error) => {
    error.message += ` (display: ${JSON.stringify(await displayText(app.driver))})`;
    throw error;
  });
  await app.driver.actions().keyDown(Key.ALT).sendKeys('c').keyUp(Key.ALT).perform();
  const back = await sizedTo(700, 700);
  assert.equal(back.x + back.width, right);
  assert.equal(await compactShown(), false);
  assert.deepEqual(await pageErrors(app.driver), []);
});
