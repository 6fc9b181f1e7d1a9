import { expect, test } from '@playwright/test';
import {
  canvasInk,
  changeSettings,
  expectNoBrokenNumbers,
  expectTiles,
  openTool,
  tilesOf,
} from './tools-helpers.js';

const box = (page) => page.locator('#stIn');
const chartCard = (page) => page.locator('#stChart').locator('..');

const SAMPLE_TILES_NL = [
  ['Gemiddelde', '26,1875'],
  ['Aantal', '16'],
  ['Som', '419'],
  ['Mediaan', '23,75'],
  ['Modus', '15 · 22'],
  ['Minimum', '12,5'],
  ['Maximum', '44,5'],
  ['Bereik', '32'],
  ['Standaardafwijking (s)', '9,525185912'],
  ['Standaardafwijking (σ)', '9,222721602'],
  ['Variantie (s²)', '90,72916667'],
  ['Eerste kwartiel', '20,375'],
  ['Derde kwartiel', '31,625'],
  ['Meetkundig gemiddelde', '24,57267631'],
];

test.describe('the statistics view', () => {
  test.describe.configure({ timeout: 60_000 });

  test('an empty box asks for numbers and shows no chart', async ({ page }) => {
    const errors = await openTool(page, 'stats');
    await expect(page.locator('#stOut')).toHaveText('Voer getallen in om te beginnen');
    await expect(chartCard(page)).toBeHidden();
    await box(page).fill('a b; c');
    await expect(page.locator('#stOut .stats-none')).toBeVisible();
    expect(errors).toEqual([]);
  });

  test('the example in Dutch: its text, its statistics and its histogram', async ({ page }) => {
    await openTool(page, 'stats');
    await page.locator('#stSample').click();
    await expect(box(page)).toHaveValue(
      '12,5 15 15 18,5 21 22 22,5 22 25 27,5 30 31 33,5 38 41 44,5',
    );
    await expectTiles(page, 'stOut', SAMPLE_TILES_NL);
    await expect(chartCard(page)).toBeVisible();
    await expect(page.locator('#stChart')).toHaveAttribute(
      'aria-label',
      'Verdeling: 12,5 – 18,9: 4; 18,9 – 25,3: 5; 25,3 – 31,7: 3; 31,7 – 38,1: 2; 38,1 – 44,5: 2',
    );
    const ink = await canvasInk(page, 'stChart');
    expect(ink.inked).toBeGreaterThan(ink.width * ink.height * 0.05);
  });

  test('English with either decimal separator', async ({ page }) => {
    await openTool(page, 'stats', { lang: 'en' });
    await page.locator('#stSample').click();
    await expect(box(page)).toHaveValue(/^12\.5 15 15 18\.5 /);
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[0]).toEqual(['Mean', '26.1875']);
    await box(page).fill('1,5');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '2']);
    await changeSettings(page, { decimal: ',' }, 'format');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '1']);
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[0]).toEqual(['Mean', '1,5']);
    await box(page).fill('1.500 2^10; 10%');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[2]).toEqual(['Sum', '2.534']);
  });

  test('the typed text is kept and restored after a reload', async ({ page }) => {
    await openTool(page, 'stats', { lang: 'en' });
    await box(page).fill('22 15 15 22\n-3');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[4]).toEqual(['Mode', '22 · 15']);
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem('tl.stats')))
      .toBe('"22 15 15 22\\n-3"');
    await page.reload();
    await expect(box(page)).toHaveValue('22 15 15 22\n-3');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '5']);
    await expect
      .poll(async () => (await tilesOf(page, 'stOut'))[13])
      .toEqual(['Geometric mean', '—']);
  });

  test('typing stores the text once it pauses, not on every keystroke', async ({ page }) => {
    await openTool(page, 'stats', { lang: 'en' });
    await page.evaluate(() => {
      window.statsWrites = 0;
      const setItem = Storage.prototype.setItem;
      Storage.prototype.setItem = function (key, value) {
        if (key === 'tl.stats') window.statsWrites++;
        return setItem.call(this, key, value);
      };
    });
    // One keystroke a frame for five frames: the old way wrote on each.
    await page.evaluate(async () => {
      const input = document.getElementById('stIn');
      for (const text of ['1', '1 2', '1 2 3', '1 2 3 4', '1 2 3 4 5']) {
        input.value = text;
        input.dispatchEvent(new Event('input', { bubbles: true }));
        await new Promise((resolve) => requestAnimationFrame(resolve));
      }
    });
    await expect
      .poll(() => page.evaluate(() => localStorage.getItem('tl.stats')))
      .toBe('"1 2 3 4 5"');
    expect(await page.evaluate(() => window.statsWrites)).toBeLessThan(5);
  });

  test('typing updates the tiles in place: the focus stays, nothing replays', async ({ page }) => {
    await openTool(page, 'stats', { lang: 'en' });
    await box(page).fill('1 2');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '2']);
    const count = page.locator('#stOut .tile').nth(1);
    await page.evaluate(() => {
      window.firstTile = document.querySelector('#stOut .tile');
      return Promise.all(document.getAnimations().map((a) => a.finished));
    });
    await count.focus();
    await page.evaluate(() => {
      const input = document.getElementById('stIn');
      input.value = '1 2 3';
      input.dispatchEvent(new Event('input', { bubbles: true }));
    });
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '3']);
    await expect(count).toBeFocused();
    expect(
      await page.evaluate(() => document.querySelector('#stOut .tile') === window.firstTile),
    ).toBe(true);
    expect(await page.evaluate(() => document.getAnimations().length)).toBe(0);
  });

  test('a tile holding a ripple keeps the mark that clips it through an update', async ({
    page,
  }) => {
    await openTool(page, 'stats', { lang: 'en', anim: true });
    await box(page).fill('1 2');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '2']);
    const marked = await page.evaluate(async () => {
      const tile = document.querySelectorAll('#stOut .tile')[1];
      Feedback.ripple(tile);
      const input = document.getElementById('stIn');
      input.value = '1 2 3';
      input.dispatchEvent(new Event('input', { bubbles: true }));
      await new Promise((resolve) => requestAnimationFrame(resolve));
      const dot = Boolean(tile.querySelector('.ripple-dot'));
      return { dot, mark: tile.classList.contains('ripple-host'), count: tile.textContent };
    });
    expect(marked.count).toContain('3');
    expect(marked.mark).toBe(marked.dot);
  });

  test('a stored text of the wrong shape starts empty', async ({ page }) => {
    for (const stored of ['42', '{"text":"1 2"}', '["1"]', 'not json', 'null']) {
      const errors = await openTool(page, 'stats', {}, { 'tl.stats': stored });
      await expect(box(page)).toHaveValue('');
      await expect(page.locator('#stOut .stats-none')).toBeVisible();
      expect(errors).toEqual([]);
      await page.evaluate(() => sessionStorage.clear());
    }
  });

  test('one value, and values beyond the doubles, show dashes', async ({ page }) => {
    const errors = await openTool(page, 'stats', { lang: 'en' });
    await box(page).fill('5');
    await expect.poll(() => tilesOf(page, 'stOut')).toContainEqual(['Standard deviation (s)', '—']);
    expect(await tilesOf(page, 'stOut')).toContainEqual(['Mode', '—']);
    expect(await tilesOf(page, 'stOut')).toContainEqual(['Standard deviation (σ)', '0']);
    await box(page).fill('10^308 10^308 -10^308 1e400 1/0 x');
    await expect.poll(async () => (await tilesOf(page, 'stOut'))[1]).toEqual(['Count', '3']);
    await expectNoBrokenNumbers(page, 'view-stats');
    const ink = await canvasInk(page, 'stChart');
    expect(ink.inked).toBeGreaterThan(0);
    expect(errors).toEqual([]);
  });

  test('equal values: no spread, their own mean, one bar', async ({ page }) => {
    await openTool(page, 'stats');
    await box(page).fill('0,1 0,1 0,1');
    await expect.poll(() => tilesOf(page, 'stOut')).toContainEqual(['Standaardafwijking (s)', '0']);
    expect(await tilesOf(page, 'stOut')).toContainEqual(['Variantie (s²)', '0']);
    await box(page).fill('1e308 1e308');
    await expect
      .poll(async () => (await tilesOf(page, 'stOut'))[0])
      .toEqual(['Gemiddelde', '1e+308']);
    await box(page).fill('3 3 3 3 3');
    await expect(page.locator('#stChart')).toHaveAttribute('aria-label', 'Verdeling: 3 – 3: 5');
    await box(page).fill('7');
    await expect(page.locator('#stChart')).toHaveAttribute('aria-label', 'Verdeling: 7 – 7: 1');
  });

  test('the histogram is redrawn for a theme and a size', async ({ page }) => {
    await openTool(page, 'stats', { theme: 'light' }, { 'tl.stats': '"1 2 2 3 3 3 4 4 5"' });
    await expect(chartCard(page)).toBeVisible();
    await expect.poll(async () => (await canvasInk(page, 'stChart')).inked).toBeGreaterThan(0);
    const light = await canvasInk(page, 'stChart');
    await changeSettings(page, { theme: 'dark' }, 'theme');
    await expect.poll(async () => (await canvasInk(page, 'stChart')).sum).not.toBe(light.sum);
    const dark = await canvasInk(page, 'stChart');
    await changeSettings(page, { accent: '#FF667D' }, 'theme');
    await expect.poll(async () => (await canvasInk(page, 'stChart')).sum).not.toBe(dark.sum);
    await page.setViewportSize({ width: 480, height: 640 });
    await expect
      .poll(async () => (await canvasInk(page, 'stChart')).width)
      .toBeLessThan(dark.width);
  });
});
