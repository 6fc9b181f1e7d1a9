import { expect, test } from '@playwright/test';
import { createRequire } from 'node:module';
import { canvasBox, openGraph, pointsList, settle, storedGraph } from './graph-helpers.js';

// Every step waits for a draw, which a busy machine can make slow.
test.describe.configure({ timeout: 90_000 });

const AXE_PATH = createRequire(import.meta.url).resolve('axe-core/axe.min.js');

const entry = (src, on = true, d = false) => ({ src, on, d });
const slopeOf = (page, i) => page.locator('#fnList .fn-row').nth(i).locator('.slope');
const traceRows = (page) => page.locator('#gTraceOut .poi-line').allTextContents();
const tableCells = (page) =>
  page
    .locator('#gTableGrid tr')
    .evaluateAll((rows) => rows.map((r) => [...r.cells].map((c) => c.textContent)));

/** Keeps the curve layer's coverage (its alpha) in the page. */
const keepCoverage = (page) =>
  page.locator('#graphCurves').evaluate((c) => {
    window.__kept = c.getContext('2d').getImageData(0, 0, c.width, c.height).data;
  });

/** The pixels whose coverage now differs from the kept one by more than `by`. */
const coverageChanges = (page, by) =>
  page.locator('#graphCurves').evaluate((c, limit) => {
    const { data } = c.getContext('2d').getImageData(0, 0, c.width, c.height);
    let changed = 0;
    for (let i = 3; i < data.length; i += 4) {
      if (Math.abs(data[i] - window.__kept[i]) > limit) changed++;
    }
    return changed;
  }, by);

test.describe('the plotter while dragging', () => {
  test('the curves painted while dragging look as a full paint makes them', async ({ page }) => {
    // No roots, turns or crossings in view before or after: the markers
    // cannot differ. The pole comes into view with the strip on the right.
    const fns = [entry('exp(x/3)+1'), entry('x/4-3'), entry('1/(x-4.7)^2+5')];
    await openGraph(page, { graph: { fns } });
    const box = await canvasBox(page);
    const start = { x: box.x + box.w / 2, y: box.y + box.h / 2 };
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await page.mouse.move(start.x - 30, start.y + 20, { steps: 4 });
    await page.mouse.move(start.x - 67, start.y + 41, { steps: 4 });
    await settle(page);
    await keepCoverage(page);
    await page.mouse.up();
    await settle(page);
    // The moved layer and the strips painted beside it keep their glow and
    // meet without a seam: only samples a fraction of a pixel apart differ.
    // A curve out of place differs by all of its line, a glow painted twice
    // or left out by a fifth of full coverage.
    expect(await coverageChanges(page, 96)).toBeLessThan(40);
    expect(await storedGraph(page)).toMatchObject({ cx: 67 / 50, cy: 41 / 50 });
  });

  test('the points follow the view once the drag ends', async ({ page }) => {
    await openGraph(page, { graph: { fns: [entry('x-1')] } });
    await expect.poll(() => pointsList(page)).toEqual(['x = 1']);
    const box = await canvasBox(page);
    const y = box.y + box.h / 2;
    await page.mouse.move(box.x + 100, y);
    await page.mouse.down();
    await page.mouse.move(box.x + 100 + box.w, y, { steps: 5 });
    // Nothing is searched while the plane moves.
    await settle(page);
    expect(await pointsList(page)).toEqual(['x = 1']);
    await page.mouse.up();
    await expect.poll(() => pointsList(page)).toEqual([]);
  });
});

test('after a run of wheel steps the points of the new view are listed', async ({ page }) => {
  await openGraph(page, { graph: { fns: [entry('x-5')] } });
  const box = await canvasBox(page);
  expect(box.w / 2 / 50).toBeLessThan(5);
  await page.mouse.move(box.x + box.w / 2, box.y + box.h / 2);
  for (let i = 0; i < 3; i++) await page.mouse.wheel(0, 100);
  await expect.poll(() => pointsList(page)).toEqual(['x = 5']);
});

test.describe('the slope, the traced x and the table of values', () => {
  test('a slope switch per function draws f′, read out and stored', async ({ page }) => {
    await openGraph(page, { settings: { lang: 'en' }, graph: { fns: [entry('x^2/4')] } });
    await expect(slopeOf(page, 0)).toHaveAttribute('title', 'Slope of y1');
    await expect(slopeOf(page, 0)).toHaveAttribute('aria-pressed', 'false');
    await slopeOf(page, 0).click();
    await expect(slopeOf(page, 0)).toHaveAttribute('aria-pressed', 'true');
    expect((await storedGraph(page)).fns[0]).toEqual(entry('x^2/4', true, true));
    await expect(page.locator('#graph')).toHaveAttribute(
      'aria-label',
      'Graphing, y1 = x^2/4, Slope of y1',
    );
    // The slope x/2 crosses y = 1 at x = 2, dashed in the curve's colour:
    // the layer has the curve's blue near that point.
    const box = await canvasBox(page);
    const at = { x: Math.round(box.w / 2 + 2 * 50), y: Math.round(box.h / 2 - 50) };
    const blue = await page.locator('#graphCurves').evaluate((c, p) => {
      const { data } = c.getContext('2d').getImageData(p.x - 4, p.y - 4, 9, 9);
      let count = 0;
      for (let i = 0; i < data.length; i += 4) if (data[i + 2] > 200 && data[i + 3] > 200) count++;
      return count;
    }, at);
    expect(blue).toBeGreaterThan(0);
    await page.reload();
    await expect(slopeOf(page, 0)).toHaveAttribute('aria-pressed', 'true');
  });

  test('typing an x shows every curve there, in both languages', async ({ page }) => {
    await openGraph(page, { graph: { fns: [entry('x^2'), entry('sqrt(x)'), entry('x+1')] } });
    const trace = page.locator('#gTrace');
    await trace.fill('1,5');
    await expect
      .poll(() => traceRows(page))
      .toEqual(['y1 = 2,25', 'y2 = 1,22474487139159', 'y3 = 2,5']);
    await expect(page.locator('#graph')).toHaveAttribute(
      'aria-label',
      /Waarden bij x: x = 1,5; y1 = 2,25/,
    );
    expect((await storedGraph(page)).trace).toBe('1,5');
    // A value where a curve has none leaves it out; a text that is no
    // number is marked.
    await trace.fill('-4');
    await expect.poll(() => traceRows(page)).toEqual(['y1 = 16', 'y3 = -3']);
    await trace.fill('4+');
    await expect(trace).toHaveAttribute('aria-invalid', 'true');
    await expect.poll(() => traceRows(page)).toEqual([]);
    await trace.fill('pi');
    await page.evaluate(() => {
      App.S.lang = 'en';
      App.applyLang();
    });
    await expect(page.locator('label[for="gTrace"]')).toHaveText('Values at x');
    await expect
      .poll(() => traceRows(page))
      .toEqual(['y1 = 9.86960440108936', 'y2 = 1.77245385090552', 'y3 = 4.14159265358979']);
    await page.reload();
    await expect(trace).toHaveValue('pi');
  });

  test('the table of values follows the grid, takes a start and step, and copies', async ({
    page,
    context,
  }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await openGraph(page, {
      settings: { lang: 'en' },
      graph: { fns: [entry('x^2'), entry('sin(x)', false), entry('1/x')] },
    });
    const toggle = page.locator('#gTableOn');
    await expect(page.locator('#gTable')).toBeHidden();
    await toggle.click();
    await expect(toggle).toHaveAttribute('aria-pressed', 'true');
    await expect(page.locator('#gTable')).toBeVisible();
    const cells = await tableCells(page);
    expect(cells[0]).toEqual(['x', 'y1', 'y3']);
    expect(cells.length).toBe(12);
    // Steps of the major grid (2 at 50 px per unit) from the first in view.
    const step = Number(cells[2][0]) - Number(cells[1][0]);
    expect(step).toBe(2);
    await page.locator('#gTableStart').fill('-1');
    await page.locator('#gTableStep').fill('0.5');
    await expect.poll(() => tableCells(page)).toContainEqual(['0', '0', '—']);
    expect((await tableCells(page))[1]).toEqual(['-1', '1', '-1']);
    expect((await storedGraph(page)).table).toEqual({ on: true, start: '-1', step: '0.5' });
    await page.locator('#gTableCopy').click();
    await expect
      .poll(() => page.evaluate(() => navigator.clipboard.readText()))
      .toMatch(/^x\ty1\ty3\n-1\t1\t-1\n-0.5\t0.25\t-2\n0\t0\t\n/);
    await page.reload();
    await expect(page.locator('#gTable')).toBeVisible();
    await expect(page.locator('#gTableStep')).toHaveValue('0.5');
  });

  test('damaged stored parts give way to their defaults', async ({ page }) => {
    const errors = await openGraph(page, {
      graph: { fns: [{ src: 'x', on: true, d: 'yes' }], table: 'open', trace: { x: 1 } },
    });
    await expect(slopeOf(page, 0)).toHaveAttribute('aria-pressed', 'false');
    await expect(page.locator('#gTable')).toBeHidden();
    await expect(page.locator('#gTrace')).toHaveValue('');
    await expect.poll(() => pointsList(page)).toEqual(['x = 0']);
    expect(errors).toEqual([]);
  });

  test('the new controls are reached and worked from the keyboard', async ({ page }) => {
    await openGraph(page, { graph: { fns: [entry('x')] } });
    await page.locator('#fnAdd').focus();
    await page.keyboard.press('Tab');
    await expect(page.locator('#gTrace')).toBeFocused();
    await page.keyboard.type('2');
    await expect.poll(() => traceRows(page)).toEqual(['y1 = 2']);
    await page.keyboard.press('Tab');
    await expect(page.locator('#gTableOn')).toBeFocused();
    await page.keyboard.press('Enter');
    await expect(page.locator('#gTable')).toBeVisible();
    for (const id of ['#gTableStart', '#gTableStep', '#gTableCopy']) {
      await page.keyboard.press('Tab');
      await expect(page.locator(id)).toBeFocused();
    }
  });

  for (const theme of ['dark', 'light']) {
    test(`${theme}: every new control passes the audit`, async ({ page }) => {
      await page.setViewportSize({ width: 700, height: 900 });
      const errors = await openGraph(page, {
        settings: { theme, lang: 'en' },
        graph: {
          fns: [entry('sin(x)', true, true), entry('x^2/4-1'), entry('1/x')],
          table: { on: true, start: '', step: '' },
          trace: '1',
        },
      });
      const box = await canvasBox(page);
      await page.mouse.move(box.x + box.w * 0.3, box.y + box.h * 0.4);
      await settle(page);
      await page.locator('#gTrace').fill('x+');
      await page.addScriptTag({ path: AXE_PATH });
      const { violations } = await page.evaluate(() => globalThis.axe.run('#view-graph'));
      const serious = violations.filter((v) => ['serious', 'critical'].includes(v.impact));
      expect(serious.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`)).toEqual([]);
      expect(errors).toEqual([]);
    });
  }
});
