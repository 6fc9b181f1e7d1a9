import { expect, test } from '@playwright/test';
import { createRequire } from 'node:module';
import {
  canvasBox,
  openGraph,
  opaqueRowsAt,
  pointsList,
  settle,
  storedGraph,
} from './graph-helpers.js';

// Every step waits for a draw, which a busy machine can make slow.
test.describe.configure({ timeout: 90_000 });

const AXE_PATH = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const PANEL_DARK = [10, 15, 20];

const rows = (page) => page.locator('#fnList .fn-row');
const input = (page, i) => rows(page).nth(i).locator('.fn-input');
const switchOf = (page, i) => rows(page).nth(i).locator('.sw');
const deleteOf = (page, i) => rows(page).nth(i).locator('.del');
const slopeOf = (page, i) => rows(page).nth(i).locator('.slope');
const entry = (src, on = true, d = false) => ({ src, on, d });
const sources = (page) =>
  page.locator('#fnList .fn-input').evaluateAll((list) => list.map((el) => el.value));

test.describe('the plotter', () => {
  test('the default state plots sin(x) and x^2/4-1 and lists their points', async ({ page }) => {
    const errors = await openGraph(page);
    await expect.poll(() => sources(page)).toEqual(['sin(x)', 'x^2/4-1', '']);
    await expect(page.locator('#poi .eyebrow')).toHaveText('Nulpunten, extremen en snijpunten');
    expect(await pointsList(page)).toEqual([
      'x = -3,14159',
      'x = 0',
      'x = 3,14159',
      'min (-1,5708; -1)',
      'max (1,5708; 1)',
      'x = -2',
      'x = 2',
      'min (0; -1)',
      'snijpunt (-0,913249; -0,791494)',
      'snijpunt (2,51746; 0,584397)',
    ]);
    const dots = await page
      .locator('#poi .poi-dot')
      .evaluateAll((list) => list.map((dot) => getComputedStyle(dot).backgroundColor));
    const [blue, pink] = ['rgb(0, 183, 255)', 'rgb(255, 61, 154)'];
    expect(dots).toEqual([...Array(5).fill(blue), ...Array(3).fill(pink), blue, pink, blue, pink]);
    await expect(page.locator('#graph')).toHaveAttribute(
      'aria-label',
      'Grafieken, y1 = sin(x), y2 = x^2/4-1',
    );
    await expect(page.locator('.graph-title')).toHaveText('y = f(x)');
    expect(errors).toEqual([]);
  });

  test('entries are added, edited, switched and deleted', async ({ page }) => {
    test.slow(); // many steps, each waiting for a draw
    await openGraph(page);
    await page.locator('#fnAdd').click();
    await expect(rows(page)).toHaveCount(4);
    await expect(input(page, 3)).toBeFocused();

    await input(page, 3).fill('y = 2x+1');
    await expect.poll(() => pointsList(page)).toContain('x = -0,5');
    expect((await storedGraph(page)).fns[3]).toEqual(entry('y = 2x+1'));

    await input(page, 3).fill('2x+');
    await expect(input(page, 3)).toHaveClass(/bad/);
    await expect(input(page, 3)).toHaveAttribute('aria-invalid', 'true');
    await expect.poll(() => pointsList(page)).not.toContain('x = -0,5');
    expect((await storedGraph(page)).fns[3].src).toBe('2x+');

    await switchOf(page, 0).click();
    await expect(switchOf(page, 0)).toHaveClass(/off/);
    await expect(switchOf(page, 0)).toHaveAttribute('aria-pressed', 'false');
    await expect.poll(() => pointsList(page)).toEqual(['x = -2', 'x = 2', 'min (0; -1)']);
    expect((await storedGraph(page)).fns[0]).toEqual(entry('sin(x)', false));

    await deleteOf(page, 1).click();
    await expect.poll(() => sources(page)).toEqual(['sin(x)', '', '2x+']);
    await expect(page.locator('#poi')).toBeEmpty();
    for (let left = 3; left > 0; left--) await deleteOf(page, 0).click();
    await expect.poll(() => sources(page)).toEqual(['']);
    expect((await storedGraph(page)).fns).toEqual([entry('')]);
  });

  test('texts are read with the separators in force and an optional "y ="', async ({ page }) => {
    test.slow(); // many steps, each waiting for a draw
    await openGraph(page);
    await input(page, 2).fill('max(x;0,5)-1');
    await expect(input(page, 2)).not.toHaveClass(/bad/);
    await expect.poll(() => pointsList(page)).toContain('x = 1');
    for (const [text, bad] of [
      ['y=', true],
      ['y = ', true],
      ['  y = x/2+1', false],
      ['1/0', false],
      ['x^1e308', true],
    ]) {
      await input(page, 2).fill(text);
      await expect(input(page, 2), text).toHaveClass(bad ? /bad/ : /^fn-input$/);
    }

    // With the decimal point, ; separates arguments: max(x, 0, 5) - 1 = 4.
    await page.evaluate(() => {
      App.S.lang = 'en';
      App.applyLang();
    });
    await input(page, 2).fill('max(x;0,5)-1');
    await settle(page);
    expect(await pointsList(page)).not.toContain('x = 1');
    await input(page, 2).fill('max(x,0.5)-1');
    await expect.poll(() => pointsList(page)).toContain('x = 1');
  });

  test('dragging pans the plane with the pointer; release saves', async ({ page }) => {
    await openGraph(page);
    const box = await canvasBox(page);
    const start = { x: box.x + box.w / 2, y: box.y + box.h / 2 };
    await page.mouse.move(start.x, start.y);
    await page.mouse.down();
    await expect(page.locator('#graph')).toHaveClass(/drag/);
    await page.mouse.move(start.x + 50, start.y - 25, { steps: 3 });
    await page.mouse.move(start.x + 100, start.y - 50, { steps: 3 });
    expect(await storedGraph(page)).toBeNull();
    await page.mouse.up();
    await expect(page.locator('#graph')).not.toHaveClass(/drag/);
    expect(await storedGraph(page)).toMatchObject({ cx: -2, cy: -1, scale: 50 });
    expect(await page.locator('#graph').evaluate((c) => getComputedStyle(c).cursor)).toBe(
      'crosshair',
    );
  });

  test('the wheel zooms around the pointer and does not scroll the page', async ({ page }) => {
    await openGraph(page);
    const box = await canvasBox(page);
    const at = { x: 100, y: 120 };
    const world = (view) => ({
      x: view.cx + (at.x - box.w / 2) / view.scale,
      y: view.cy - (at.y - box.h / 2) / view.scale,
    });
    const before = world({ cx: 0, cy: 0, scale: 50 });
    await page.mouse.move(box.x + at.x, box.y + at.y);
    await page.mouse.wheel(0, -100);
    await expect
      .poll(async () => (await storedGraph(page))?.scale)
      .toBeCloseTo(50 * 1.0015 ** 100, 9);
    const zoomedIn = await storedGraph(page);
    expect(world(zoomedIn).x).toBeCloseTo(before.x, 9);
    expect(world(zoomedIn).y).toBeCloseTo(before.y, 9);
    await page.mouse.wheel(0, 200);
    await expect
      .poll(async () => (await storedGraph(page)).scale)
      .toBeCloseTo(50 * 1.0015 ** -100, 9);
    expect(world(await storedGraph(page)).x).toBeCloseTo(before.x, 9);
    expect(await page.evaluate(() => document.scrollingElement.scrollTop)).toBe(0);
  });

  test('the view buttons zoom up to the limits and reset the view', async ({ page }) => {
    await openGraph(page, { graph: { cx: 3, cy: -2, scale: 50 } });
    const clicks = (id, n) =>
      page.evaluate(
        ([target, count]) => {
          for (let i = 0; i < count; i++) document.getElementById(target).click();
        },
        [id, n],
      );
    await page.locator('#gZoomIn').click();
    expect(await storedGraph(page)).toMatchObject({ cx: 3, cy: -2, scale: 75 });
    await clicks('gZoomIn', 40);
    expect((await storedGraph(page)).scale).toBe(1e6);
    await clicks('gZoomOut', 80);
    expect((await storedGraph(page)).scale).toBe(0.001);
    await page.locator('#gReset').click();
    expect(await storedGraph(page)).toMatchObject({ cx: 0, cy: 0, scale: 50 });
    await expect(page.locator('#gZoomIn')).toHaveAttribute('title', 'Inzoomen');
    await expect(page.locator('#gReset')).toHaveAttribute('aria-label', 'Beeld herstellen');
  });

  test('the hover box has a row per shown curve and keeps clear of the right edge', async ({
    page,
  }) => {
    await openGraph(page, {
      settings: { theme: 'dark' },
      graph: { fns: [entry('x/2'), entry('sin(x)', false), entry('1')] },
    });
    const box = await canvasBox(page);
    const y = box.h / 2 + 40;
    await page.mouse.move(box.x + 100, box.y + y);
    await settle(page);
    // Two rows: 22 + 2 × 18 = 58 px high, filled with the panel colour right
    // of the cursor line, read 9 px inside the box's edge, clear of the
    // rounded corners and the text (the outline takes a pixel at either end).
    const right = await opaqueRowsAt(page, 100 + 23, PANEL_DARK);
    expect(right.length).toBeGreaterThanOrEqual(56);
    expect(right.length).toBeLessThanOrEqual(58);
    expect(Math.abs((right[0] + right.at(-1)) / 2 - y)).toBeLessThan(2);
    expect(await opaqueRowsAt(page, 100 - 23, PANEL_DARK)).toEqual([]);

    const hx = Math.round(box.w - 80);
    await page.mouse.move(box.x + hx, box.y + y);
    await settle(page);
    expect((await opaqueRowsAt(page, hx - 23, PANEL_DARK)).length).toBeGreaterThanOrEqual(56);
    expect(await opaqueRowsAt(page, hx + 23, PANEL_DARK)).toEqual([]);

    await page.mouse.move(box.x + box.w + 50, box.y + y);
    await settle(page);
    expect(await opaqueRowsAt(page, hx - 23, PANEL_DARK)).toEqual([]);
  });

  test('functions, switches and the view survive a reload', async ({ page }) => {
    await openGraph(page);
    await input(page, 2).fill('x^3-x');
    await switchOf(page, 0).click();
    await page.locator('#gZoomOut').click();
    const saved = await storedGraph(page);
    const listed = await pointsList(page);
    expect(listed).toContain('x = 1');
    await page.reload();
    await expect(page.locator('html')).not.toHaveClass(/preload/);
    await expect.poll(() => sources(page)).toEqual(['sin(x)', 'x^2/4-1', 'x^3-x']);
    await expect(switchOf(page, 0)).toHaveClass(/off/);
    await expect.poll(() => pointsList(page)).toEqual(listed);
    expect(await storedGraph(page)).toEqual(saved);
  });

  test('redraw requests within a frame give one draw; a hidden plot is not drawn', async ({
    page,
  }) => {
    await openGraph(page);
    // Paints per canvas: a hover paints the overlay alone.
    await page.evaluate(() => {
      window.__draws = { graph: 0, graphCurves: 0, graphOverlay: 0 };
      // Every paint of a canvas starts by setting it up, transform and all.
      const setUp = CanvasRenderingContext2D.prototype.setTransform;
      CanvasRenderingContext2D.prototype.setTransform = function (...args) {
        window.__draws[this.canvas.id]++;
        return setUp.apply(this, args);
      };
      const canvas = document.getElementById('graph');
      for (let i = 0; i < 20; i++) {
        canvas.dispatchEvent(new PointerEvent('pointermove', { clientX: 400 + i, clientY: 300 }));
      }
    });
    await settle(page);
    const draws = () => page.evaluate(() => window.__draws);
    expect(await draws()).toEqual({ graph: 0, graphCurves: 0, graphOverlay: 1 });
    await page.evaluate(() => {
      App.setMode('standard');
      App.emit('format');
    });
    await settle(page);
    expect(await draws()).toEqual({ graph: 0, graphCurves: 0, graphOverlay: 1 });
    await page.evaluate(() => App.setMode('graph'));
    await settle(page);
    expect(await draws()).toEqual({ graph: 1, graphCurves: 1, graphOverlay: 2 });
  });
});

test.describe('the plotter under bad input', () => {
  const HOSTILE = [
    ['text that is not JSON', '{"fns": ['],
    ['a list', '[1, 2, 3]'],
    ['500 entries', JSON.stringify({ fns: Array.from({ length: 500 }, () => entry('x^2')) })],
    ['a megabyte expression', JSON.stringify({ fns: [entry(`${'x+'.repeat(500000)}1`)] })],
    [
      'fields of the wrong type',
      JSON.stringify({ fns: [{ src: ['sin(x)'], on: 'yes' }], cx: 'far', scale: -1 }),
    ],
  ];
  for (const [name, graph] of HOSTILE) {
    test(`a stored state with ${name} gives the defaults`, async ({ page }) => {
      const errors = await openGraph(page, { graph });
      await expect.poll(() => sources(page)).toEqual(['sin(x)', 'x^2/4-1', '']);
      await expect.poll(() => pointsList(page)).toContain('min (0; -1)');
      expect(errors).toEqual([]);
    });
  }

  test('wild, undefined and far-away functions leave the page responsive', async ({ page }) => {
    const errors = await openGraph(page, {
      graph: {
        fns: ['sin(1/x)', 'tan(1000x)', '1/0', 'x^1E308', 'sqrt(-1-x^2)'].map((s) => entry(s)),
        cx: 1e300,
        cy: -1e300,
        scale: 50,
      },
    });
    await page.locator('#gZoomIn').click();
    expect((await storedGraph(page)).scale).toBe(75);
    await page.locator('#gReset').click();
    // The root of sin(1/x) at -1/π; the list is cut at fourteen lines.
    await expect.poll(() => pointsList(page)).toContain('x = -0,31831');
    const listed = await pointsList(page);
    expect(listed.length).toBeLessThanOrEqual(14);
    await page.locator('#gZoomOut').click();
    expect(errors).toEqual([]);
  });
});

test.describe('the plotter by keyboard', () => {
  test('the function list and the view are worked from the keyboard', async ({ page }) => {
    test.slow(); // many steps, each waiting for a draw
    await openGraph(page);
    await switchOf(page, 0).focus();
    await page.keyboard.press('Space');
    await expect(switchOf(page, 0)).toHaveClass(/off/);
    await page.keyboard.press('Tab');
    await expect(input(page, 0)).toBeFocused();
    await page.keyboard.press('Tab');
    await expect(slopeOf(page, 0)).toBeFocused();
    await page.keyboard.press('Space');
    await expect(slopeOf(page, 0)).toHaveAttribute('aria-pressed', 'true');
    await page.keyboard.press('Tab');
    await expect(deleteOf(page, 0)).toBeFocused();
    await page.keyboard.press('Enter');
    await expect.poll(() => sources(page)).toEqual(['x^2/4-1', '']);
    await expect(deleteOf(page, 0)).toBeFocused();

    await page.locator('#graph').focus();
    await page.keyboard.press('ArrowRight');
    await page.keyboard.press('ArrowUp');
    expect(await storedGraph(page)).toMatchObject({ cx: 0.8, cy: 0.8, scale: 50 });
    await page.keyboard.press('+');
    expect((await storedGraph(page)).scale).toBe(75);
    await page.keyboard.press('Home');
    expect(await storedGraph(page)).toMatchObject({ cx: 0, cy: 0, scale: 50 });
    await page.locator('#gZoomOut').focus();
    await page.keyboard.press('Enter');
    expect((await storedGraph(page)).scale).toBeCloseTo(100 / 3, 9);
  });
});

// The screenshots land in the test's output folder.
test.describe('the plotter look', () => {
  const SIZES = [
    { width: 700, height: 700 },
    { width: 460, height: 700 },
  ];
  for (const theme of ['dark', 'light']) {
    for (const size of SIZES) {
      test(`${theme}, ${size.width} × ${size.height}: audit and screenshot`, async ({
        page,
      }, info) => {
        await page.setViewportSize(size);
        const errors = await openGraph(page, { settings: { theme, lang: 'en' } });
        await input(page, 2).fill('x+');
        await expect(input(page, 2)).toHaveClass(/bad/);
        const box = await canvasBox(page);
        await page.mouse.move(box.x + box.w * 0.3, box.y + box.h * 0.4);
        await settle(page);
        await page.screenshot({
          path: info.outputPath(`graph-${theme}-${size.width}x${size.height}.png`),
        });
        await page.addScriptTag({ path: AXE_PATH });
        const { violations } = await page.evaluate(() => globalThis.axe.run('#view-graph'));
        const serious = violations.filter((v) => ['serious', 'critical'].includes(v.impact));
        expect(serious.map((v) => `${v.id}: ${v.nodes.map((n) => n.target).join(' ')}`)).toEqual(
          [],
        );
        // Nothing sticks out sideways.
        const overflow = await page
          .locator('#view-graph')
          .evaluate((view) => view.scrollWidth - view.clientWidth);
        expect(overflow).toBe(0);
        expect(errors).toEqual([]);
      });
    }
  }
});
