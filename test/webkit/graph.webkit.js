// The plotter in the real window: a hover paints the read-out on the overlay,
// a drag moves the plane with the pointer (the curves shown while it is held
// as a full paint shows them) and the points follow once it ends, and the
// slope switch, the traced x and the table of values work and are kept.
import assert from 'node:assert/strict';
import { after, before, test } from 'node:test';
import { By, Origin } from 'selenium-webdriver';
import { launch, openDrawer, pageErrors, until } from './harness.js';

let app;
before(async () => {
  app = await launch();
  await openDrawer(app.driver);
  await app.driver.findElement(By.css('#drawer [data-mode="graph"]')).click();
  await until(() => app.driver.executeScript("return App.S.mode === 'graph'"), 'the plotter');
});
after(() => app?.quit());

/** Two animation frames: whatever was asked for has been painted. */
function painted(driver) {
  return driver.executeAsyncScript(
    'const done = arguments[0]; requestAnimationFrame(() => requestAnimationFrame(() => done()));',
  );
}

/** Pixels of a canvas with any paint on them. */
function paintedPixels(driver, id) {
  return driver.executeScript(
    `const c = document.getElementById(arguments[0]);
     const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
     let n = 0;
     for (let i = 3; i < data.length; i += 4) if (data[i] > 0) n++;
     return n;`,
    id,
  );
}

const stored = (driver) => driver.executeScript("return App.store.get('graph', null)");
const texts = (driver, css) =>
  driver.executeScript(
    'return [...document.querySelectorAll(arguments[0])].map((el) => el.textContent)',
    css,
  );

test('a hover paints the read-out on the overlay alone', async () => {
  const { driver } = app;
  const canvas = await driver.findElement(By.id('graph'));
  await painted(driver);
  const curves = await paintedPixels(driver, 'graphCurves');
  assert.ok(curves > 1000, `the curve layer holds ${curves} painted pixels`);
  assert.equal(await paintedPixels(driver, 'graphOverlay'), 0);
  await driver.actions().move({ origin: canvas, x: -60, y: 20 }).perform();
  await until(async () => (await paintedPixels(driver, 'graphOverlay')) > 2000, 'the read-out');
  assert.equal(await paintedPixels(driver, 'graphCurves'), curves);
});

test('a drag moves the plane with the pointer; the points follow on release', async () => {
  const { driver } = app;
  const canvas = await driver.findElement(By.id('graph'));
  const listed = await texts(driver, '#poi .poi-line');
  assert.ok(listed.includes('x = 3,14159'), listed.join(' | '));
  await driver
    .actions()
    .move({ origin: canvas })
    .press()
    .move({ origin: Origin.POINTER, x: 40, y: -20, duration: 150 })
    .move({ origin: Origin.POINTER, x: 60, y: -30, duration: 150 })
    .release()
    .perform();
  await until(async () => (await stored(driver))?.cx === -2, 'the view to be saved');
  assert.equal((await stored(driver)).cy, -1);
  // Two units further left, the root of sin(x) at π is out of view.
  await until(
    async () => !(await texts(driver, '#poi .poi-line')).includes('x = 3,14159'),
    'the points of the new view',
  );
  assert.deepEqual(await pageErrors(driver), []);
});

/** Keeps the curve layer's coverage (its alpha) in the page. */
const keepCoverage = (driver) =>
  driver.executeScript(
    `const c = document.getElementById('graphCurves');
     window.__kept = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;`,
  );

/** The pixels whose coverage differs from the kept one by more than `by`. */
const coverageChanges = (driver, by) =>
  driver.executeScript(
    `const c = document.getElementById('graphCurves');
     const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
     let changed = 0;
     for (let i = 3; i < data.length; i += 4) {
       if (Math.abs(data[i] - window.__kept[i]) > arguments[0]) changed++;
     }
     return changed;`,
    by,
  );

test('a held drag shows the curves as a full paint does once it ends', async () => {
  const { driver } = app;
  const canvas = await driver.findElement(By.id('graph'));
  // The moved layer and the strips painted beside it: the same pixels as
  // the paint after the release but for samples a fraction of a pixel
  // apart and the markers of the points found anew.
  await driver
    .actions()
    .move({ origin: canvas })
    .press()
    .move({ origin: Origin.POINTER, x: -37, y: 23, duration: 150 })
    .perform();
  await painted(driver);
  await keepCoverage(driver);
  await driver.actions().release().perform();
  await until(async () => (await stored(driver))?.cx === 0.74 - 2, 'the view to be saved');
  await painted(driver);
  const changed = await coverageChanges(driver, 96);
  // About a hundred here (a few markers found anew); a layer out of place
  // changes thousands.
  assert.ok(changed < 250, `${changed} pixels changed`);
  assert.deepEqual(await pageErrors(driver), []);
});

test('the slope switch, the traced x and the table of values', async () => {
  const { driver } = app;
  await driver.findElement(By.css('#fnList .fn-row .slope')).click();
  assert.equal(
    await driver.findElement(By.css('#fnList .fn-row .slope')).getAttribute('aria-pressed'),
    'true',
  );
  await driver.findElement(By.id('gTrace')).sendKeys('0');
  await until(
    async () =>
      (await texts(driver, '#gTraceOut .poi-line')).join(' | ') === 'y1 = 0 | y1′ = 1 | y2 = -1',
    'the values at x = 0',
  );
  await driver.findElement(By.id('gTableOn')).click();
  const rows = await driver.findElements(By.css('#gTableGrid tr'));
  assert.equal(rows.length, 12);
  const head = await texts(driver, '#gTableGrid thead th');
  assert.deepEqual(head, ['x', 'y1', 'y2']);
  const state = await stored(driver);
  assert.equal(state.fns[0].d, true);
  assert.equal(state.trace, '0');
  assert.equal(state.table.on, true);
  assert.match(await driver.findElement(By.id('graph')).getAttribute('aria-label'), /y1 = 0/);
  assert.deepEqual(await pageErrors(driver), []);
});
