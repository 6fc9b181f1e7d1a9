import { defineConfig } from '@playwright/test';

// Debian's own Chromium, never a downloaded browser. These flags keep it
// quiet on machines with a closed network.
const CHROMIUM_ARGS = [
  '--no-sandbox',
  '--disable-gpu',
  '--disable-quic',
  '--no-first-run',
  '--disable-background-networking',
  '--disable-component-update',
  '--disable-sync',
];

// E2E_PORT lets several checkouts run their suites side by side.
const PORT = Number(process.env.E2E_PORT ?? 4173);

export default defineConfig({
  testDir: 'test/e2e',
  testMatch: '**/*.e2e.js',
  fullyParallel: true,
  // Suites of several checkouts may share a busy machine; no test depends on
  // speed, so each gets time enough to finish there.
  timeout: 120_000,
  expect: { timeout: 15_000 },
  workers: 2,
  retries: 0,
  reporter: [['list']],
  use: {
    baseURL: `http://127.0.0.1:${PORT}/`,
    headless: true,
    launchOptions: { executablePath: '/usr/bin/chromium', args: CHROMIUM_ARGS },
    viewport: { width: 700, height: 700 },
  },
  webServer: {
    // the test build: the page with the tests' hook into the calculator
    command: `node scripts/serve.mjs ${PORT} build/page-test`,
    url: `http://127.0.0.1:${PORT}/`,
    reuseExistingServer: false,
  },
});
