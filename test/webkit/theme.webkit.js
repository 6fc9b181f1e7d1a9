// The desktop's colour scheme: what the `theme` query reports, and what the
// page's automatic theme follows, at start and when it changes.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { bridge, createFolders, launch, setDesktopColourScheme, until } from './harness.js';

async function themes(driver) {
  return {
    query: (await bridge(driver, 'window', 'theme')).value,
    page: await driver.executeScript('return document.documentElement.dataset.theme'),
  };
}

test('the theme query and the automatic theme follow the desktop colour scheme', async () => {
  const folders = createFolders();
  setDesktopColourScheme(folders, 'prefer-dark');
  const app = await launch({ folders });
  try {
    assert.deepEqual(await themes(app.driver), { query: 'dark', page: 'dark' });

    // The page choosing a theme of its own does not change the desktop's.
    await bridge(app.driver, 'window', 'set_theme', { theme: 'light' });
    assert.equal((await themes(app.driver)).query, 'dark');

    setDesktopColourScheme(folders, 'prefer-light');
    await until(
      async () => JSON.stringify(await themes(app.driver)) === '{"query":"light","page":"light"}',
      'the light scheme to arrive',
    );

    setDesktopColourScheme(folders, 'default');
    await until(async () => (await themes(app.driver)).query === 'light', 'no preference: light');
  } finally {
    await app.quit();
    folders.dispose();
  }
});
