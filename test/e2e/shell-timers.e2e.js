import { expect, test } from '@playwright/test';
import { callsOf, clearHostCalls, hostCalls, installFakeHost } from './shell-fake-host.js';

const START = new Date('2025-03-01T09:00:00Z').getTime();

/** Fake timers from the first script on; time stands still once paused. */
async function stillClock(page) {
  await page.clock.install({ time: START });
}

const pause = (page) => page.clock.pauseAt(START + 60_000);

const toastShown = (page) => page.locator('#toast').evaluate((el) => el.classList.contains('on'));

test('the toast hides 1400 ms after the latest message', async ({ page }) => {
  await stillClock(page);
  await page.goto('/');
  await pause(page);
  await expect(page.locator('#modeName')).toHaveText('Standaard');

  await page.evaluate(() => App.toast('first'));
  expect(await toastShown(page)).toBe(true);
  await page.clock.runFor(1000);
  await page.evaluate(() => App.toast('second'));
  await expect(page.locator('#toast')).toHaveText('second');
  await page.clock.runFor(1399);
  expect(await toastShown(page)).toBe(true);
  await page.clock.runFor(2);
  expect(await toastShown(page)).toBe(false);
});

test('moves within 450 ms settle into one minimum-size check', async ({ page }) => {
  await installFakeHost(page);
  await stillClock(page);
  await page.goto('/');
  await pause(page);
  await expect.poll(() => hostCalls(page)).toContain('set_focus');
  await clearHostCalls(page);

  const emit = (event, payload) =>
    page.evaluate(([e, p]) => window.__host.emit(e, p), [event, payload]);
  await emit('moved', { x: 10, y: 10 });
  await page.clock.runFor(300);
  await emit('moved', { x: 900, y: 10 });
  await page.clock.runFor(300);
  await emit('scale-changed', { factor: 1.5 });
  await page.clock.runFor(449);
  expect(await hostCalls(page)).toEqual([]);

  await page.clock.runFor(2);
  await expect
    .poll(() => hostCalls(page))
    .toEqual(['set_min_size', 'is_maximized', 'inner_size', 'scale_factor', 'fit_to_monitor']);
  expect(await callsOf(page, 'set_min_size')).toHaveLength(1);

  await page.clock.runFor(5000);
  expect(await callsOf(page, 'set_min_size')).toHaveLength(1);
});
