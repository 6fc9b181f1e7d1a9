// The page's ambient motion (the drifting glow, the blinking caret) runs
// only while the window is in use and rests 8 s after the last input; a
// desktop asking for reduced motion turns animations off.
import { expect, test } from '@playwright/test';

const START = new Date('2025-03-01T09:00:00Z').getTime();

/** The drift position of each background disc, in ms of its animation. */
const glowClock = (page) =>
  page.evaluate(() =>
    [...document.querySelectorAll('.aurora-disc')].flatMap((disc) =>
      disc.getAnimations().map((animation) => Math.round(Number(animation.currentTime))),
    ),
  );

const caretOff = (page) =>
  page.locator('#expr').evaluate((line) => line.classList.contains('caret-off'));

async function openStill(page) {
  // seconds of fake time, each 90 ms step a style pass: slow on a loaded machine
  test.slow();
  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await page.clock.install({ time: START });
  await page.goto('/');
  await page.clock.pauseAt(START + 60_000);
  await expect(page.locator('#modeName')).toHaveText('Standaard');
  expect(await page.evaluate(() => document.hasFocus())).toBe(true);
}

test('the glow drifts in steps while the window is in use, rests after 8 s and goes on from where it stood', async ({
  page,
}) => {
  await openStill(page);
  await page.keyboard.press('Shift');
  const states = await page.evaluate(() =>
    [...document.querySelectorAll('.aurora-disc')].flatMap((disc) =>
      disc.getAnimations().map((animation) => animation.playState),
    ),
  );
  expect(states).toEqual(['paused', 'paused', 'paused']);

  const first = await glowClock(page);
  await page.clock.runFor(2000);
  const drifted = await glowClock(page);
  drifted.forEach((ms, disc) => expect(ms).toBeGreaterThan(first[disc]));

  await page.clock.runFor(9000);
  const rested = await glowClock(page);
  await page.clock.runFor(5000);
  expect(await glowClock(page)).toEqual(rested);

  // Back in use: no jump over the time it rested.
  await page.keyboard.press('Shift');
  await page.clock.runFor(1500);
  const woken = await glowClock(page);
  woken.forEach((ms, disc) => {
    expect(ms).toBeGreaterThan(rested[disc]);
    expect(ms - rested[disc]).toBeLessThanOrEqual(1500);
  });
});

test('the glow holds still while keys are pressed', async ({ page }) => {
  await openStill(page);
  await page.keyboard.press('1');
  const before = await glowClock(page);
  for (let key = 0; key < 5; key++) {
    await page.clock.runFor(300);
    await page.keyboard.press('2');
  }
  expect(await glowClock(page)).toEqual(before);
});

test('the caret blinks while the window is in use and rests shown', async ({ page }) => {
  await openStill(page);
  await page.keyboard.type('12');
  expect(await caretOff(page)).toBe(false);
  await page.clock.runFor(525);
  expect(await caretOff(page)).toBe(true);
  await page.clock.runFor(525);
  expect(await caretOff(page)).toBe(false);
  // a key shows the caret at once
  await page.clock.runFor(525);
  await page.keyboard.type('3');
  expect(await caretOff(page)).toBe(false);

  await page.clock.runFor(9000);
  const resting = [];
  for (let step = 0; step < 4; step++) {
    await page.clock.runFor(300);
    resting.push(await caretOff(page));
  }
  expect(resting).toEqual([false, false, false, false]);
});

test('reduced motion asked by the desktop turns animations off, and back on', async ({ page }) => {
  await page.emulateMedia({ reducedMotion: 'reduce' });
  await page.goto('/');
  await expect(page.locator('#modeName')).toHaveText('Standaard');
  const root = page.locator('html');
  await expect(root).toHaveClass(/\bno-anim\b/);
  expect(await glowClock(page)).toEqual([]);

  await page.emulateMedia({ reducedMotion: 'no-preference' });
  await expect(root).not.toHaveClass(/\bno-anim\b/);
  await expect.poll(() => glowClock(page).then((clocks) => clocks.length)).toBe(3);
});
