import { expect, test } from '@playwright/test';
import {
  act,
  memButton,
  openCalculator,
  ready,
  settingsItem,
  shownExpr,
  typeFresh,
} from './display-helpers.js';
import { auditFindings } from './axe-helpers.js';

const items = (page) => page.locator('#historyList .hist-item');
const memoryRows = (page) => page.locator('#memoryList .mem-item');
/** Per row of a list, whether it plays an entrance animation. */
const animatedIn = (rows) =>
  rows.evaluateAll((list) => list.map((el) => getComputedStyle(el).animationName !== 'none'));
const calcState = (page) =>
  page.evaluate(() => ({
    mode: App.S.mode,
    expr: CalcTest.record.expr,
    done: CalcTest.record.done,
    base: App.S.base,
    word: App.S.word,
  }));

function historyItem(entries) {
  return { 'tl.history': JSON.stringify(entries) };
}

const realEntry = (expr, result, mode = 'standard') => ({
  expr,
  result,
  ts: 1,
  angle: 'deg',
  mode,
});

test.describe('the history list', () => {
  test('lists calculations newest first with expression and result', async ({ page }) => {
    const errors = await openCalculator(page, settingsItem());
    await expect(page.locator('#historyList .side-empty')).toHaveText('No calculations yet');
    await act(page, 'd:2 op:* d:3 op:- d:1 eq clr fn:sqrt d:2 eq clr d:1 d:0 d:0 d:0 op:/ d:8 eq');
    await expect(items(page)).toHaveCount(3);
    await expect(page.locator('#historyList .he')).toHaveText(['1,000÷8 =', '√(2) ≈', '2×3−1 =']);
    await expect(page.locator('#historyList .hr')).toHaveText(['125', '1.4142135623731', '5']);
    await expect(items(page).first()).toHaveAttribute('title', 'Copy · 125');
    await expect(page.locator('#historyList .he .eq')).toHaveCount(3);
    expect(errors).toEqual([]);
  });

  test('entries after the 61st appear without their entry animation', async ({ page }) => {
    const entries = Array.from({ length: 150 }, (_, i) => realEntry(`${i}+0`, i));
    await openCalculator(page, { ...settingsItem({ anim: true }), ...historyItem(entries) });
    await expect(items(page)).toHaveCount(150);
    const animated = await items(page).evaluateAll((list) =>
      list.map((el) => getComputedStyle(el).animationName !== 'none'),
    );
    expect(animated.indexOf(false)).toBe(61);
    expect(animated.slice(0, 61).every(Boolean)).toBe(true);
    expect(animated.slice(61).some(Boolean)).toBe(false);
  });

  test('only a new history entry plays its entrance animation', async ({ page }) => {
    const entries = Array.from({ length: 5 }, (_, i) => realEntry(`${i}+0`, i));
    await openCalculator(page, { ...settingsItem({ anim: true }), ...historyItem(entries) });
    await act(page, 'd:7 eq');
    expect(await animatedIn(items(page))).toEqual([true, false, false, false, false, false]);
    await act(page, 'clr d:8 eq');
    expect(await animatedIn(items(page))).toEqual([true, ...Array(6).fill(false)]);
  });

  test('a long entry shows the end of its expression; a click brings all of it back', async ({
    page,
  }) => {
    const expression = `${'12+345*'.repeat(1500)}1`;
    const errors = await openCalculator(page, {
      ...settingsItem(),
      ...historyItem([realEntry(expression, 42)]),
    });
    const shown = await page.locator('#historyList .he').first().textContent();
    expect(shown).toMatch(/^….*\+345×1 =$/);
    expect(shown.length).toBeLessThan(240);
    await expect(page.locator('#historyList .he .cut')).toHaveCount(1);
    await items(page).first().click();
    expect(await page.evaluate((text) => CalcTest.record.expr === text, expression)).toBe(true);
    expect((await calcState(page)).done).toBe(true);
    expect(await shownExpr(page)).toMatch(/^….*\+345×1 =$/);
    expect(errors).toEqual([]);
  });

  test('a click recalls an entry; the mode switches only across the programmer line', async ({
    page,
  }) => {
    await openCalculator(page, {
      ...settingsItem(),
      ...historyItem([
        {
          expr: 'FF AND 0F',
          result: 'F',
          ts: 3,
          angle: 'deg',
          prog: true,
          base: 16,
          word: 'byte',
          raw: '15',
        },
        realEntry('sin(30)', 0.5, 'scientific'),
        realEntry('2+2', 4, 'standard'),
      ]),
    });
    await expect(page.locator('#historyList .hr')).toHaveText(['0xF', '0.5', '4']);

    // A scientific entry recalled in the standard mode stays standard.
    await items(page).nth(1).click();
    expect(await calcState(page)).toMatchObject({ mode: 'standard', expr: 'sin(30)', done: true });
    expect(await shownExpr(page)).toBe('sin(30) =');
    await expect(page.locator('#result')).toHaveText('0.5');
    await expect(page.locator('#result')).toHaveClass(/\bcommit\b/);

    // A programmer entry switches to the programmer mode with its base and word.
    await items(page).nth(0).click();
    expect(await calcState(page)).toMatchObject({
      mode: 'programmer',
      expr: 'FF AND 0F',
      done: true,
      base: 16,
      word: 'byte',
    });
    await expect(page.locator('#view-calc')).toHaveClass(/\bmode-programmer\b/);
    await expect(page.locator('#result')).toHaveText('F');
    expect(await shownExpr(page)).toBe('FF AND 0F =');

    // A real entry from the programmer mode goes back to its own mode.
    await items(page).nth(1).click();
    expect(await calcState(page)).toMatchObject({ mode: 'scientific', expr: 'sin(30)' });
    await items(page).nth(0).click();
    await items(page).nth(2).click();
    expect(await calcState(page)).toMatchObject({ mode: 'standard', expr: '2+2', done: true });

    // The recalled answer goes on: 4 × 10.
    await act(page, 'op:* d:1 d:0 eq');
    await expect(page.locator('#result')).toHaveText('40');
  });

  test('a right-click copies the result text and keeps the browser menu away', async ({
    page,
    context,
  }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    await openCalculator(page, {
      ...settingsItem({ decimal: ',' }),
      ...historyItem([realEntry('1234.5*2', 2469)]),
    });
    // Runs after the list's own handler: records whether the menu was kept away.
    await page.evaluate(() =>
      addEventListener('contextmenu', (event) => (window.__menuPrevented = event.defaultPrevented)),
    );
    await items(page).first().click({ button: 'right' });
    expect(await page.evaluate(() => window.__menuPrevented)).toBe(true);
    await expect.poll(() => page.evaluate(() => navigator.clipboard.readText())).toBe('2.469');
    await expect(page.locator('#toast')).toHaveText('Copied: 2.469');
    expect(await calcState(page)).toMatchObject({ expr: '', done: false }); // no recall
  });

  test('stored markup shows as text and never runs', async ({ page }) => {
    const hostile = '<img src=x onerror="window.__pwned=1">';
    const errors = await openCalculator(page, {
      ...settingsItem(),
      ...historyItem([
        realEntry(hostile, 1),
        {
          expr: `1 AND ${hostile}`,
          result: '<b>1</b>',
          ts: 1,
          angle: 'deg',
          prog: true,
          base: 10,
          word: 'qword',
          raw: '1',
        },
      ]),
    });
    await expect(items(page)).toHaveCount(2);
    await expect(page.locator('#historyList .he').first()).toHaveText(`${hostile} =`);
    await expect(page.locator('#historyList .hr').nth(1)).toHaveText('<b>1</b>');
    await expect(page.locator('#historyList img, #historyList b, #expr img')).toHaveCount(0);
    await items(page).first().click();
    await expect(page.locator('#expr')).toContainText(hostile);
    await expect(page.locator('#expr img')).toHaveCount(0);
    expect(await page.evaluate(() => window.__pwned)).toBeUndefined();
    expect(errors).toEqual([]);
  });

  test('hostile stored lists leave the page working', async ({ context }) => {
    test.slow(); // three page loads
    const cases = [
      { 'tl.history': '{"not":"a list"}', 'tl.memory': '"12"' },
      { 'tl.history': 'not json', 'tl.memory': '{' },
      {
        'tl.history': JSON.stringify([
          null,
          'text',
          42,
          [],
          { expr: 5, result: 1 },
          { expr: '1+1' },
          { expr: '1+1', result: 'x' },
          { expr: '9', result: 9, prog: true, base: 7, word: 'qword', raw: '9' },
          realEntry('3*3', 9),
        ]),
        'tl.memory': JSON.stringify([null, '5', 7, { v: 1 }, 'NaN', 8]),
      },
    ];
    for (const storage of cases) {
      const page = await context.newPage();
      const errors = await openCalculator(page, { ...settingsItem(), ...storage });
      await act(page, 'd:1 op:+ d:2 eq');
      await expect(page.locator('#result')).toHaveText('3');
      await expect(items(page).first().locator('.hr')).toHaveText('3');
      await memButton(page, 'MS').click();
      await expect(page.locator('#memChip')).toBeVisible();
      expect(errors).toEqual([]);
      if (storage === cases.at(-1)) {
        // The usable entries survive in their order.
        await expect(page.locator('#historyList .hr')).toHaveText(['3', '9']);
        await expect(page.locator('#memoryList .mv')).toHaveText(['3', '7', '8']);
      }
      await page.close();
    }
  });
});

test.describe('the memory', () => {
  test('the memory row runs the operations, with toasts', async ({ page }) => {
    await openCalculator(page, settingsItem());
    const toast = page.locator('#toast');
    const chip = page.locator('#memChip');
    await expect(memButton(page, 'MC')).toBeDisabled();
    await expect(memButton(page, 'MR')).toBeDisabled();
    await expect(chip).toBeHidden();
    await expect(page.locator('#memoryList .side-empty')).toHaveText('Nothing saved in memory');

    // [actions typed first, memory code, toast, memory list]
    const steps = [
      ['d:1 d:2', 'MS', 'MS · 12', ['12']],
      ['clr d:5', 'M+', 'M+ · 17', ['17']],
      ['clr d:2', 'M-', 'M\u2212 · 15', ['15']],
      ['clr d:1 d:0 d:0 d:0', 'MS', 'MS · 1,000', ['1,000', '15']],
    ];
    // A toast shows for little more than a second, which a busy machine
    // may spend between two checks: the page notes each shown text.
    await page.evaluate(() => {
      const el = document.getElementById('toast');
      window.__shownToasts = [];
      new MutationObserver(() => {
        if (el.classList.contains('on')) window.__shownToasts.push(el.textContent);
      }).observe(el, { attributes: true, childList: true, characterData: true, subtree: true });
    });
    const lastShown = () => page.evaluate(() => window.__shownToasts.at(-1));
    for (const [actions, code, message, values] of steps) {
      await act(page, actions);
      await memButton(page, code).click();
      await expect.poll(lastShown).toBe(message);
      await expect(page.locator('#memoryList .mv')).toHaveText(values);
    }
    await expect(chip).toBeVisible();
    await expect(memButton(page, 'MC')).toBeEnabled();

    // MR puts the top value in, after a multiplication where an operand ends.
    await typeFresh(page, 'd:2');
    await memButton(page, 'MR').click();
    expect(await shownExpr(page)).toBe('2×1,000|');

    await memButton(page, 'MC').click();
    await expect(toast).toHaveText('MC');
    await expect(memoryRows(page)).toHaveCount(0);
    await expect(chip).toBeHidden();
    await expect(memButton(page, 'MR')).toBeDisabled();
    expect(await page.evaluate(() => localStorage.getItem('tl.memory'))).toBe('[]');
  });

  test('each memory row clears, adds to and recalls its own value', async ({ page }) => {
    await openCalculator(page, { ...settingsItem(), 'tl.memory': '[10,20,30]' });
    await page.locator('[data-tab="memory"]').click();
    await expect(page.locator('#memoryList .mv')).toHaveText(['10', '20', '30']);
    await expect(memoryRows(page).first().locator('.mb button')).toHaveText(['MC', 'M+', 'M−']);

    await act(page, 'd:5');
    await memoryRows(page).nth(1).locator('[data-x="m+"]').click();
    await expect(page.locator('#memoryList .mv')).toHaveText(['10', '25', '30']);
    await memoryRows(page).nth(2).locator('[data-x="m-"]').click();
    await expect(page.locator('#memoryList .mv')).toHaveText(['10', '25', '25']);
    await memoryRows(page).nth(0).locator('[data-x="mc"]').click();
    await expect(page.locator('#memoryList .mv')).toHaveText(['25', '25']);
    expect(await page.evaluate(() => localStorage.getItem('tl.memory'))).toBe('[25,25]');

    await act(page, 'op:+');
    await memoryRows(page).nth(0).locator('.mv').click();
    expect(await shownExpr(page)).toBe('5+25|');
  });

  test('only a new memory value plays its entrance animation', async ({ page }) => {
    await openCalculator(page, {
      ...settingsItem({ anim: true, sideTab: 'memory' }),
      'tl.memory': JSON.stringify([1, 2, 3]),
    });
    await memButton(page, 'M+').click();
    expect(await animatedIn(memoryRows(page))).toEqual([false, false, false]);
    await memButton(page, 'MS').click();
    expect(await animatedIn(memoryRows(page))).toEqual([true, false, false, false]);
    await memoryRows(page).nth(2).locator('[data-x="mc"]').click();
    expect(await animatedIn(memoryRows(page))).toEqual([false, false, false]);
  });

  test('clearing a list says so and can be undone for a few seconds', async ({ page }) => {
    await openCalculator(page, settingsItem());
    await act(page, 'd:7 op:* d:6 eq clr d:1 op:/ d:4 eq');
    await memButton(page, 'MS').click();
    const toast = page.locator('#toast');
    const undo = toast.getByRole('button', { name: 'Undo' });

    // A calculation made meanwhile stays on top of the restored entries.
    await page.locator('#sideClear').click();
    await expect(items(page)).toHaveCount(0);
    await expect(toast).toHaveText('History cleared Undo');
    await act(page, 'clr d:2 op:+ d:2 eq');
    await undo.click();
    await expect(page.locator('#historyList .hr')).toHaveText(['4', '0.25', '42']);
    await expect(undo).toHaveCount(0);
    expect(await page.evaluate(() => JSON.parse(localStorage.getItem('tl.history')).length)).toBe(
      3,
    );

    // From the keyboard.
    await page.locator('[data-tab="memory"]').click();
    await page.locator('#sideClear').focus();
    await page.keyboard.press('Enter');
    await expect(toast).toHaveText('Memory cleared Undo');
    await expect(memoryRows(page)).toHaveCount(0);
    await undo.focus();
    await page.keyboard.press('Enter');
    await expect(page.locator('#memoryList .mv')).toHaveText(['0.25']);

    // Without undo the toast goes, and with it the button.
    await page.locator('#sideClear').click();
    await expect(toast).not.toHaveClass(/\bon\b/, { timeout: 10_000 });
    await expect(undo).toHaveCount(0);
    await page.reload();
    await ready(page);
    await expect(memoryRows(page)).toHaveCount(0);
  });

  for (const theme of ['dark', 'light']) {
    test(`the undo toast passes the audit in the ${theme} theme`, async ({ page }) => {
      await openCalculator(page, settingsItem({ theme }));
      await act(page, 'd:7 eq');
      await page.locator('#sideClear').click();
      const toast = page.locator('#toast');
      await expect(toast.getByRole('button', { name: 'Undo' })).toBeVisible();
      await expect.poll(() => toast.evaluate((el) => getComputedStyle(el).opacity)).toBe('1');
      expect(await auditFindings(page, '#toast')).toEqual([]);
    });
  }

  test('a full storage keeps the lists on screen and says so once', async ({ page }) => {
    await openCalculator(page, settingsItem());
    await page.evaluate(() => {
      Storage.prototype.setItem = () => {
        throw new DOMException('full', 'QuotaExceededError');
      };
    });
    await act(page, 'd:7 op:* d:6 eq');
    await expect(page.locator('#toast')).toHaveText(
      'Cannot save: storage is full. What you see stays until you close Tallyra.',
    );
    await expect(page.locator('#toast')).not.toHaveClass(/\bon\b/);
    await act(page, 'clr d:1 op:/ d:4 eq');
    await memButton(page, 'MS').click();
    await expect(page.locator('#toast')).toHaveText('MS · 0.25');
    await expect(page.locator('#historyList .hr')).toHaveText(['0.25', '42']);
    await expect(page.locator('#memoryList .mv')).toHaveText(['0.25']);
  });

  test('history and memory persist across a reload', async ({ page }) => {
    await openCalculator(page, settingsItem());
    await act(page, 'd:7 op:* d:6 eq');
    await memButton(page, 'MS').click();
    await act(page, 'd:1 op:/ d:4 eq');
    await page.reload();
    await ready(page);
    await expect(page.locator('#historyList .he')).toHaveText(['1÷4 =', '7×6 =']);
    await expect(page.locator('#historyList .hr')).toHaveText(['0.25', '42']);
    await expect(page.locator('#memoryList .mv')).toHaveText(['42']);
    await expect(page.locator('#memChip')).toBeVisible();
    expect(await page.evaluate(() => CalcTest.record.ans)).toBe(0.25);
  });
});
