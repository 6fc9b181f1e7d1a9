// The tool views as people see them: an accessibility audit (axe-core) and a
// screenshot in both themes, at the window's base size and at a narrow page.
// The screenshots land in the test's output folder.
import { expect, test } from '@playwright/test';
import { auditFindings } from './axe-helpers.js';
import { openTool } from './tools-helpers.js';

test.describe.configure({ timeout: 90_000 });

const SIZES = [
  { width: 700, height: 700 },
  { width: 460, height: 700 },
];

const financeTab = (tab) => ({
  mode: 'finance',
  items: { 'tl.finTab': JSON.stringify(tab) },
  async setUp(page) {
    await expect(page.locator(`.fin-pane[data-tab="${tab}"] .tile`).first()).toBeVisible();
  },
});

/** Each view, filled with results worth looking at. */
const VIEWS = {
  convert: {
    mode: 'convert',
    async setUp(page) {
      await page.locator('#convIn').fill('1,5');
      await expect(page.locator('#convAll .conv-row')).toHaveCount(12);
    },
  },
  date: {
    mode: 'date',
    async setUp(page) {
      await page.locator('#dFrom').fill('2024-01-01');
      await page.locator('#dTo').fill('2024-12-31');
      await page.locator('#dStart').fill('2025-01-31');
      await page.locator('#dM').fill('1');
      await expect(page.locator('#dAddOut .date-sub')).toHaveText('Week 13 · 2025-03-30');
    },
  },
  'finance-vat': financeTab('vat'),
  'finance-loan': financeTab('loan'),
  'finance-save': financeTab('save'),
  'finance-tip': financeTab('tip'),
  stats: {
    mode: 'stats',
    items: { 'tl.stats': '"12,5 15 15 18,5 21 22 22,5 22 25 27,5 30 31 33,5 38 41 44,5"' },
    // The histogram sits below the tiles, out of the first screenshot.
    below: '#stChart',
    async setUp(page) {
      await expect(page.locator('#stOut .tile')).toHaveCount(14);
    },
  },
};

for (const [name, view] of Object.entries(VIEWS)) {
  for (const theme of ['dark', 'light']) {
    for (const size of SIZES) {
      test(`${name}, ${theme}, ${size.width} × ${size.height}`, async ({ page }, info) => {
        await page.setViewportSize(size);
        const errors = await openTool(page, view.mode, { theme }, view.items);
        await view.setUp(page);
        await page.screenshot({
          path: info.outputPath(`${name}-${theme}-${size.width}x${size.height}.png`),
        });
        if (view.below) {
          await page.locator(view.below).scrollIntoViewIfNeeded();
          await page.screenshot({
            path: info.outputPath(`${name}-below-${theme}-${size.width}x${size.height}.png`),
          });
        }
        expect(await auditFindings(page, `#view-${view.mode}`)).toEqual([]);
        // Nothing sticks out sideways.
        const overflow = await page
          .locator(`#view-${view.mode}`)
          .evaluate((el) => el.scrollWidth - el.clientWidth);
        expect(overflow).toBe(0);
        expect(errors).toEqual([]);
      });
    }
  }
}
