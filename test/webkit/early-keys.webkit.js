// Keys typed the moment the window appears all arrive, in order, even while
// the page cannot take them yet: the host holds them until the page asks to
// be shown, or, once its fallback has shown the window, until the page has
// loaded. The keys are real X key events (xdotool), typed as soon as the
// window is mapped.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { fileURLToPath } from 'node:url';
import { displayText, launch, monotonicMs, until, windowId, xdotool } from './harness.js';

const TYPED = '12+3*4';
const NEVER_ASKS = fileURLToPath(new URL('fixtures/never-asks.js', import.meta.url));

/**
 * Waits for the window on `display`, gives it the keyboard and types;
 * resolves to when the typing ended.
 */
async function typeOnceShown(display) {
  const id = await windowId(display, 30_000);
  await xdotool(display, 'windowfocus', '--sync', id);
  await xdotool(display, 'type', '--delay', '40', TYPED);
  return monotonicMs();
}

/** When the program served a page file first, on the monotonic clock. */
function pageServedAt(output) {
  const match = /^tallyra-timeline (\d+(?:\.\d+)?) served \/index\.html$/m.exec(output);
  return match ? Number(match[1]) : Infinity;
}

const CASES = [
  { name: 'as the page shows the window', delay: '0' },
  // The page arrives late, so the fallback shows the window before the page
  // exists and every key comes before the page could take it.
  { name: 'before the page has loaded', delay: '4000', early: true },
  // Nor does the page ever ask to be shown: the keys go to it once it has
  // loaded, or the keyboard would stay dead.
  {
    name: 'before a page that never asks to be shown has loaded',
    delay: '4000',
    early: true,
    env: { TALLYRA_TEST_SCRIPT: NEVER_ASKS },
  },
];

for (const { name, delay, early, env = {} } of CASES) {
  test(`keys typed ${name} are all taken, in order`, async () => {
    let typing;
    const app = await launch({
      env: { TALLYRA_TEST_DELAY_PAGE: delay, TALLYRA_TEST_TIMELINE: '1', ...env },
      // Set off before the program starts; it types as soon as it can.
      beforeSession: (display) => (typing = typeOnceShown(display)),
    });
    try {
      const typedAt = await typing;
      if (early) {
        assert.ok(typedAt < pageServedAt(app.output()), 'the keys came after the page');
      }
      const shown = await until(async () => {
        const text = await displayText(app.driver);
        return text.expr === '12+3×4' ? text : null;
      }, 'the typed expression').catch(async (error) => {
        error.message += `: shows ${JSON.stringify(await displayText(app.driver))}`;
        throw error;
      });
      assert.equal(shown.result, '24');
      if (env.TALLYRA_TEST_SCRIPT === NEVER_ASKS) {
        const kept = await app.driver.executeScript('return window.__callsKeptFromHost');
        assert.ok(kept > 0, 'the page asked the host to be shown');
      }
    } finally {
      await app.quit();
    }
  });
}
