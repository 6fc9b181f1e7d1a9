// What the plotter's browser tests share: opening the graph view with a
// stored state, reading what the plotter saved, and reading its canvas.
import { expect } from '@playwright/test';
import { seedStorage } from './storage-seed.js';

/** The seven-colour table, as the canvas draws it. */
export const COLOR_RGB = { blue: [0, 183, 255], pink: [255, 61, 154], green: [49, 208, 161] };

/**
 * Opens the page in the graph view; `settings` and `graph` are stored first
 * (the graph as a value, or as raw text when a string). Returns the page
 * errors seen.
 */
export async function openGraph(page, { settings = {}, graph } = {}) {
  const errors = [];
  page.on('pageerror', (err) => errors.push(err.message));
  const items = { 'tl.settings': JSON.stringify({ mode: 'graph', anim: false, ...settings }) };
  if (graph !== undefined) {
    items['tl.graph'] = typeof graph === 'string' ? graph : JSON.stringify(graph);
  }
  await seedStorage(page, items);
  await page.goto('/');
  await expect(page.locator('html')).not.toHaveClass(/preload/);
  await expect(page.locator('#view-graph')).toHaveClass(/active/);
  await settle(page);
  return errors;
}

/** Waits two animation frames, so a requested redraw has happened. */
export function settle(page) {
  return page.evaluate(
    () => new Promise((done) => requestAnimationFrame(() => requestAnimationFrame(done))),
  );
}

/** The graph state as stored. */
export function storedGraph(page) {
  return page.evaluate(() => JSON.parse(localStorage.getItem('tl.graph')));
}

export function pointsList(page) {
  return page.locator('#poi .poi-line').allTextContents();
}

/** The canvas's box in the page and its size in CSS pixels. */
export function canvasBox(page) {
  return page.locator('#graph').evaluate((c) => {
    const r = c.getBoundingClientRect();
    return { x: r.left, y: r.top, w: r.width, h: r.height };
  });
}

/**
 * The rows of a canvas (the overlay unless told) at column x that are filled
 * opaquely with the colour rgb (the device pixel ratio is 1 in these tests).
 */
export function opaqueRowsAt(page, x, rgb, canvas = '#graphOverlay') {
  return page.locator(canvas).evaluate(
    (canvas, [column, [r, g, b]]) => {
      const { data, height } = canvas.getContext('2d').getImageData(column, 0, 1, canvas.height);
      const rows = [];
      for (let y = 0; y < height; y++) {
        const i = y * 4;
        if (data[i] === r && data[i + 1] === g && data[i + 2] === b && data[i + 3] === 255) {
          rows.push(y);
        }
      }
      return rows;
    },
    [Math.round(x), rgb],
  );
}
