import { expect, test } from '@playwright/test';
import {
  act,
  applySettings,
  openCalculator,
  settingsItem,
  shownExpr,
  typeFresh,
} from './display-helpers.js';

test.describe('the display card', () => {
  let errors;
  test.beforeEach(async ({ page }) => {
    errors = await openCalculator(page, settingsItem());
  });
  test.afterEach(() => expect(errors).toEqual([]));

  test('the expression line shows typed sequences as people read them', async ({ page }) => {
    // [settings, actions, expression line]
    const cases = [
      [{ decimal: ',', grouping: true }, 'd:1 d:2 d:3 d:4 d:5 d:6 d:7', '1.234.567|'],
      [{ decimal: '.', grouping: true }, 'd:1 d:2 d:3 d:4 d:5 d:6 d:7', '1,234,567|'],
      [{ decimal: ',', grouping: false }, 'd:1 d:2 d:3 d:4 d:5 d:6 d:7', '1234567|'],
      [{ decimal: ',', grouping: true }, 'd:1 d:2 d:3 d:4 dot d:5', '1.234,5|'],
      [{ decimal: '.' }, 'd:2 op:* d:3 op:- d:1', '2×3−1|'],
      [{ decimal: '.' }, 'd:8 op:/ d:2 op:^ d:3', '8÷2^3|'],
      [{ decimal: '.' }, 'fn:sqrt d:2', '√(2|{)}'],
      [{ decimal: '.' }, 'fn:sin fn:cos lp d:1', 'sin(cos((1|{)))}'],
      [{ decimal: '.' }, 'fn:asin d:1 rp', 'sin⁻¹(1)|'],
      [{ decimal: '.' }, 'd:5 op:␣mod␣ d:3', '5 mod 3|'],
      [{ decimal: ',' }, 'raw:m raw:a raw:x lp d:1 raw:, d:2 rp', 'max(1;2)|'],
      [{ decimal: '.' }, 'raw:m raw:a raw:x lp d:1 raw:, d:2 rp', 'max(1,2)|'],
    ];
    for (const [settings, actions, expected] of cases) {
      await applySettings(page, settings);
      await typeFresh(page, actions);
      await expect.poll(() => shownExpr(page), actions).toBe(expected);
    }
  });

  test('a changed separator setting shows after the redraw', async ({ page }) => {
    await act(page, 'd:9 d:8 d:7 d:6 d:5 dot d:4');
    await applySettings(page, { decimal: ',' });
    expect(await shownExpr(page)).toBe('98.765,4|');
    await expect(page.locator('#result')).toHaveText('98.765,4');
    await applySettings(page, { decimal: '.' });
    expect(await shownExpr(page)).toBe('98,765.4|');
    await applySettings(page, { grouping: false });
    expect(await shownExpr(page)).toBe('98765.4|');
  });

  test('the caret splits a number, each half shown as a number', async ({ page }) => {
    await applySettings(page, { decimal: ',' });
    await act(page, 'd:1 d:2 d:3 d:4 d:5 dot d:5');
    const cases = [
      [5, '12.345|,5'],
      [2, '12|345,5'],
      [6, '12.345,|5'],
      [0, '|12.345,5'],
    ];
    for (const [caret, expected] of cases) {
      await page.evaluate((c) => {
        App.calc.caret = c;
        App.render();
      }, caret);
      expect(await shownExpr(page), `caret ${caret}`).toBe(expected);
    }
  });

  test('the programmer mode shows operator words spaced and digits ungrouped', async ({ page }) => {
    await applySettings(page, { base: 16 });
    await page.evaluate(() => App.setMode('programmer'));
    await act(page, 'd:F d:F op:AND d:0 d:F');
    expect(await shownExpr(page)).toBe('FF AND 0F|');
    await expect(page.locator('#expr .op')).toHaveText(['\u00a0AND\u00a0']);
    await act(page, 'op:<< d:1 d:2 d:3 d:4 d:5');
    expect(await shownExpr(page)).toBe('FF AND 0F<<12345|');
  });

  test('the preview follows typing, muted unless a plain number is typed', async ({ page }) => {
    const result = page.locator('#result');
    // [actions, result text, muted]
    const steps = [
      ['d:5', '5', false],
      ['op:+', '5', true],
      ['d:2', '7', true],
      ['op:*', '7', true],
      ['lp', '7', true],
      ['d:3', '11', true],
      ['clr', '0', false],
      ['op:- d:4', '-4', false],
    ];
    for (const [actions, text, muted] of steps) {
      await act(page, actions);
      await expect(result, actions).toHaveText(text);
      await expect(result, actions).toHaveClass(muted ? /\bpreview\b/ : /^(?!.*preview)/);
    }
    // The line is muted in the preview colour, not the full text colour.
    await act(page, 'op:+');
    const colours = await page.evaluate(() => {
      const probe = document.createElement('span');
      probe.style.color = 'var(--muted)';
      document.body.append(probe);
      const muted = getComputedStyle(probe).color;
      probe.remove();
      return { muted, shown: getComputedStyle(document.getElementById('result')).color };
    });
    expect(colours.shown).toBe(colours.muted);
  });

  test('a failed equals shows the error text at 28 px, shaking; typing hides it', async ({
    page,
  }) => {
    const result = page.locator('#result');
    await act(page, 'd:8 op:/ d:0');
    await expect(result).not.toHaveClass(/error/); // no error while typing
    expect(await act(page, 'eq')).toEqual(['error']);
    await expect(result).toHaveText('Cannot divide by zero');
    await expect(result).toHaveClass(/\berror\b/);
    await expect(result).toHaveClass(/\bshake\b/);
    const style = await result.evaluate((el) => {
      const s = getComputedStyle(el);
      return { size: s.fontSize, animation: s.animationName, letterSpacing: s.letterSpacing };
    });
    expect(style).toEqual({ size: '28px', animation: 'result-shake', letterSpacing: 'normal' });
    await expect(page.locator('#resultSub')).toHaveText('');

    // Another kind, and the Dutch text after a language switch.
    await typeFresh(page, 'fn:sqrt op:- d:1 rp eq');
    await expect(result).toHaveText('Invalid input');
    await page.evaluate(() => {
      App.S.lang = 'nl';
      App.applyLang();
    });
    await expect(result).toHaveText('Ongeldige invoer');
    await act(page, 'd:1');
    await expect(result).not.toHaveClass(/error|shake/);
  });

  test('equals commits the result with the card flash; the expression ends in "="', async ({
    page,
  }) => {
    await act(page, 'd:6 op:* d:7 eq');
    await expect(page.locator('#result')).toHaveText('42');
    await expect(page.locator('#result')).toHaveClass(/\bcommit\b/);
    await expect(page.locator('#display')).toHaveClass(/\bflash\b/);
    expect(await shownExpr(page)).toBe('6×7 =');
    expect(await page.locator('#expr .eq').textContent()).toBe('=');
    expect(await page.locator('#result').evaluate((el) => getComputedStyle(el).animationName)).toBe(
      'result-commit',
    );
  });

  test('the fraction line: 1/3 shows, 0.5 and π do not', async ({ page }) => {
    const sub = page.locator('#resultSub');
    // [actions, fraction line]
    const cases = [
      ['d:1 op:/ d:3 eq', '1/3 · fraction'],
      ['d:2 op:/ d:7 op:- d:1 eq', '-5/7 · fraction'],
      ['d:1 op:/ d:2 eq', ''],
      ['const:π eq', ''],
      ['d:4 d:2 eq', ''],
      ['d:1 op:/ d:0 eq', ''],
    ];
    for (const [actions, expected] of cases) {
      await typeFresh(page, actions);
      await expect(sub, actions).toHaveText(expected);
    }
    await typeFresh(page, 'd:1 op:/ d:3 eq');
    await expect(sub.locator('b')).toHaveText('1/3');
    // None in the programmer mode.
    await page.evaluate(() => App.setMode('programmer'));
    await act(page, 'd:1 op:/ d:3 eq');
    await expect(sub).toHaveText('');
  });

  test('the chips show the angle unit and notation, and switch them', async ({ page }) => {
    const angle = page.locator('#angleChip');
    const fe = page.locator('#feChip');
    await expect(angle).toBeHidden(); // scientific mode only
    await page.evaluate(() => App.setMode('scientific'));
    await expect(angle).toHaveText('DEG');
    await expect(angle).not.toHaveClass(/\bon\b/);
    for (const unit of ['RAD', 'GRAD', 'DEG']) {
      await angle.click();
      await expect(angle).toHaveText(unit);
      await expect(angle).toHaveClass(unit === 'DEG' ? /^(?!.*\bon\b)/ : /\bon\b/);
    }
    expect(await page.evaluate(() => App.S.angle)).toBe('deg');

    await act(page, 'd:1 d:2 d:3 d:4 eq');
    await expect(page.locator('#result')).toHaveText('1,234');
    await fe.click();
    await expect(fe).toHaveClass(/\bon\b/);
    await expect(page.locator('#result')).toHaveText('1.234e+3');
    // The notation setting has no effect in the standard mode.
    await page.evaluate(() => App.setMode('standard'));
    await expect(page.locator('#result')).toHaveText('1,234');
  });

  test('the copy button and a double click copy the result as shown', async ({ page, context }) => {
    await context.grantPermissions(['clipboard-read', 'clipboard-write']);
    const clipboard = () => page.evaluate(() => navigator.clipboard.readText());
    await act(page, 'd:1 d:2 d:3 d:4 dot d:5 eq');
    await page.locator('#copyBtn').click();
    await expect.poll(clipboard).toBe('1,234.5');
    await expect(page.locator('#toast')).toHaveText('Copied: 1,234.5');

    await applySettings(page, { decimal: ',' });
    await act(page, 'd:2 op:+');
    await page.locator('#result').dblclick();
    await expect.poll(clipboard).toBe('2');

    await act(page, 'd:0 op:/ d:0 eq');
    await page.locator('#copyBtn').click();
    await expect.poll(clipboard).toBe('Result is undefined');
  });

  test('a click on the expression places the caret at the nearest token end', async ({ page }) => {
    await act(page, 'd:1 d:2 d:3 op:+ d:4 d:5 d:6 op:* d:7 d:8 d:9 eq');
    const line = page.locator('#expr');
    const clickAt = async (share) => {
      const box = await page.evaluate(() => {
        const range = document.createRange();
        const el = document.getElementById('expr');
        range.selectNodeContents(el);
        const tail = el.querySelector('.ghost, .eq');
        if (tail) range.setEndBefore(tail);
        const r = range.getBoundingClientRect();
        return { left: r.left, width: r.width, top: r.top, height: r.height };
      });
      await page.mouse.click(box.left + box.width * share, box.top + box.height / 2);
    };
    // A click on a finished calculation makes it editable again.
    await clickAt(0.02);
    expect(await page.evaluate(() => [App.calc.done, App.calc.caret])).toEqual([false, 0]);
    expect(await shownExpr(page)).toBe('|123+456×789');
    await clickAt(0.6);
    expect(await page.evaluate(() => App.calc.caret)).toBe(7);
    await clickAt(0.99);
    expect(await page.evaluate(() => App.calc.caret)).toBe(11);
    await expect(line).toBeVisible();
  });

  test('a long result shrinks in 2-pixel steps, never below 14 px', async ({ page }) => {
    const result = page.locator('#result');
    const fontSize = () => result.evaluate((el) => parseFloat(getComputedStyle(el).fontSize));
    const fits = () => result.evaluate((el) => el.scrollWidth - el.clientWidth <= 1);
    await act(page, 'd:7');
    const natural = await fontSize();
    expect(natural).toBe(52);

    await typeFresh(page, 'd:1 d:2 d:3 d:4 d:5 d:6 d:7 d:8 d:9 d:1 d:2 d:3 d:4 d:5');
    const shrunk = await fontSize();
    expect(shrunk).toBeLessThan(natural);
    expect(shrunk).toBeGreaterThanOrEqual(14);
    expect((natural - shrunk) % 2).toBe(0);
    expect(await fits()).toBe(true);

    // A narrow window: the text can't fit even at the smallest size.
    await page.setViewportSize({ width: 320, height: 700 });
    await typeFresh(page, 'd:1 op:/ d:7 eq');
    await act(page, 'op:* d:1 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 eq');
    await expect.poll(fontSize).toBe(14);

    // Back to a short result: the full size returns.
    await typeFresh(page, 'd:1');
    expect(await fontSize()).toBe(natural);
  });
});
