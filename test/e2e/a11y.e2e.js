// An accessibility audit with axe-core of every view, in both themes and both
// languages, and of the open drawer: no serious or critical finding. The
// views come from the mode list, so a view added there is audited too.
import { expect, test } from '@playwright/test';
import { createRequire } from 'node:module';
import { MODE_ORDER } from '../../shell/modes.js';
import { seedStorage } from './storage-seed.js';

test.describe.configure({ timeout: 90_000 });

const AXE = createRequire(import.meta.url).resolve('axe-core/axe.min.js');
const VIEWS = [...MODE_ORDER, 'settings'];
const THEMES = [
  { theme: 'dark', lang: 'nl' },
  { theme: 'light', lang: 'en' },
];
const SEVERE = ['serious', 'critical'];

/** Waits until nothing on the page moves, so colours are read at rest. */
async function settled(page) {
  await page.evaluate(async () => {
    const running = document
      .getAnimations()
      .filter((a) => a.effect?.getTiming().iterations !== Infinity);
    await Promise.all(running.map((a) => a.finished.catch(() => {})));
  });
}

/** The serious and critical findings, one line per rule and element. */
async function severeFindings(page) {
  await page.addScriptTag({ path: AXE });
  const violations = await page.evaluate(async () => {
    const result = await globalThis.axe.run(document, { resultTypes: ['violations'] });
    return result.violations.map(({ id, impact, nodes }) => ({
      id,
      impact,
      targets: nodes.map((node) => `${node.target.join(' ')}: ${node.failureSummary}`),
    }));
  });
  return violations
    .filter((v) => SEVERE.includes(v.impact))
    .flatMap((v) => v.targets.map((target) => `${v.id} (${v.impact}) ${target}`));
}

async function open(page, settings) {
  await seedStorage(page, { 'tl.settings': JSON.stringify(settings) });
  await page.goto('/');
  await expect(page.locator('.view.active')).toBeVisible();
  await settled(page);
}

for (const { theme, lang } of THEMES) {
  test.describe(`${theme} theme, ${lang}`, () => {
    for (const mode of VIEWS) {
      test(mode, async ({ page }) => {
        await open(page, { mode, theme, lang });
        expect(await severeFindings(page)).toEqual([]);
      });
    }

    test('open drawer', async ({ page }) => {
      await open(page, { theme, lang });
      await page.locator('#menuBtn').click();
      await expect(page.locator('#drawer')).toHaveClass(/\bon\b/);
      await settled(page);
      expect(await severeFindings(page)).toEqual([]);
    });
  });
}
