// What the page benchmarks share: Debian's Chromium showing the test build of
// the page (npm run build; it carries the calculator hook `CalcTest`) from memory under a made-up origin, and the main thread's
// CPU clock read through the DevTools protocol.
import { chromium } from '@playwright/test';
import { existsSync } from 'node:fs';
import { readFile } from 'node:fs/promises';
import { extname, join, normalize } from 'node:path';
import { fileURLToPath } from 'node:url';
import config from '../playwright.config.js';

const root = join(fileURLToPath(new URL('..', import.meta.url)), 'build', 'page-test');
const ORIGIN = 'http://tallyra.bench';
const LOAD_TIMEOUT_MS = 180_000;
const TYPES = {
  '.html': 'text/html',
  '.js': 'text/javascript',
  '.css': 'text/css',
  '.svg': 'image/svg+xml',
};

/** Chromium as the end-to-end tests launch it; exits when the page is not built. */
export async function launchBrowser() {
  if (!existsSync(join(root, 'index.html'))) {
    console.error('build/page-test is missing: run `npm run build` first');
    process.exit(1);
  }
  return chromium.launch(config.use.launchOptions);
}

/**
 * A new page at `path` of the built page, with the main thread's CPU clock
 * on. `extraPages` maps further paths to HTML texts of the benchmark's own;
 * `options` may set the `viewport`, the `deviceScaleFactor` and an `init`
 * script ([function, argument]) that runs before the page's own scripts.
 */
export async function openPage(browser, path, extraPages = {}, options = {}) {
  const { init, ...pageOptions } = options;
  const page = await browser.newPage({ viewport: config.use.viewport, ...pageOptions });
  if (init) await page.addInitScript(...init);
  await page.route(`${ORIGIN}/**`, async (route) => {
    const wanted = new URL(route.request().url()).pathname;
    if (wanted in extraPages) {
      return route.fulfill({ body: extraPages[wanted], contentType: 'text/html' });
    }
    const file = normalize(join(root, wanted === '/' ? 'index.html' : wanted));
    if (!file.startsWith(root) || !existsSync(file)) return route.fulfill({ status: 404 });
    const type = TYPES[extname(file)] ?? 'application/octet-stream';
    return route.fulfill({ body: await readFile(file), contentType: type });
  });
  // A machine busy with other work can take far longer than the default.
  page.setDefaultTimeout(LOAD_TIMEOUT_MS);
  await page.goto(`${ORIGIN}${path}`);
  const cdp = await page.context().newCDPSession(page);
  await cdp.send('Performance.enable', { timeDomain: 'threadTicks' });
  return { page, cdp };
}

/** The CPU time the page's main thread has used so far, in ms. */
export async function threadTime(cdp) {
  const { metrics } = await cdp.send('Performance.getMetrics');
  return metrics.find((m) => m.name === 'ThreadTime').value * 1000;
}

export const median = (values) => values.sort((a, b) => a - b)[Math.floor(values.length / 2)];
