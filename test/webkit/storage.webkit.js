// What the user did is still there after the program was closed from its own
// title bar and started again.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { By, Key } from 'selenium-webdriver';
import { createFolders, launch, openDrawer, pageErrors, until } from './harness.js';

test('history, mode and theme survive closing and starting again', async () => {
  const folders = createFolders();
  try {
    const first = await launch({ folders });
    try {
      const { driver } = first;
      await driver.actions().sendKeys('6*7', Key.ENTER).perform();
      await driver.findElement(By.id('themeBtn')).click();
      await openDrawer(driver);
      await driver.findElement(By.css('#drawer [data-mode="scientific"]')).click();
      const theme = await driver.executeScript('return document.documentElement.dataset.theme');
      const close = await driver.findElement(By.id('closeBtn'));
      // The window closes and the program ends, the session with it, so the
      // click itself may report a lost session.
      await close.click().catch(() => {});
      await until(
        () =>
          driver.getTitle().then(
            () => false,
            () => true,
          ),
        'the program to end',
      );
      first.expectedTheme = theme;
    } finally {
      await first.quit();
    }

    const second = await launch({ folders });
    try {
      const { driver } = second;
      const state = await driver.executeScript(
        `return { mode: App.S.mode, theme: document.documentElement.dataset.theme,
                  history: document.getElementById('historyList').textContent.replace(/\\s+/g, '') }`,
      );
      assert.equal(state.mode, 'scientific');
      assert.equal(state.theme, first.expectedTheme);
      // Between the sign and the result, the mark's word for screen readers.
      assert.match(state.history, /6×7=(precies|exactly)42/);
      assert.deepEqual(await pageErrors(driver), []);
    } finally {
      await second.quit();
    }
  } finally {
    folders.dispose();
  }
});
