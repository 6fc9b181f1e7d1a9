// Keys typed the moment the window appears all arrive, in order, even while
// the page cannot take them yet: the host holds them until the page asks to
// be shown. The keys are real X key events (xdotool), typed as soon as the
// window is mapped.
import assert from 'node:assert/strict';
import { test } from 'node:test';
import { displayText, launch, monotonicMs, until, windowId, xdotool } from './harness.js';

const TYPED = '12+3*4';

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
];

for (const { name, delay, early } of CASES) {
  test(`keys typed ${name} are all taken, in order`, async () => {
    let typing;
    const app = await launch({
      env: { TALLYRA_TEST_DELAY_PAGE: delay, TALLYRA_TEST_TIMELINE: '1' },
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
    } finally {
      await app.quit();
    }
  });
}
