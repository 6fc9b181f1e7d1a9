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

  test('a line redrawn piece by piece matches one built whole, edit after edit', async ({
    page,
  }) => {
    const ACTIONS = [
      'd:1',
      'd:2',
      'd:0',
      'dot',
      'op:+',
      'op:*',
      'op:-',
      'fn:sin',
      'fn:sqrt',
      'lp',
      'rp',
      'bs',
      'ce',
      'neg',
      'post:²',
      'const:π',
      'exp',
      'eq',
      'left',
      'left',
      'home',
    ];
    const mismatches = await page.evaluate((actions) => {
      let seed = 7;
      const random = () => (seed = (seed * 16807) % 2147483647) / 2147483647;
      const line = document.getElementById('expr');
      const read = () => line.textContent + '|' + line.querySelectorAll('.caret').length;
      const found = [];
      for (let i = 0; i < 400; i++) {
        const a = actions[Math.floor(random() * actions.length)];
        if (a === 'left') CalcTest.record.caret = Math.max(0, CalcTest.record.caret - 1);
        else if (a === 'home') CalcTest.record.caret = 0;
        else CalcTest.act(a);
        CalcTest.render();
        const patched = read();
        line.textContent = ''; // forces the next redraw to build the line whole
        CalcTest.render();
        if (read() !== patched) found.push([i, CalcTest.record.expr, patched, read()]);
        if (CalcTest.record.expr.length > 60) CalcTest.act('clr');
      }
      return found;
    }, ACTIONS);
    expect(mismatches).toEqual([]);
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
        CalcTest.record.caret = c;
        CalcTest.render();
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

  test('screen readers hear results and errors of equals, not every preview', async ({ page }) => {
    const announced = page.locator('#announce');
    await expect(page.locator('#display [aria-live]')).toHaveCount(0);
    await expect(announced).toHaveAttribute('role', 'status');
    await act(page, 'd:6 op:* d:7');
    await expect(announced).toHaveText('');
    await act(page, 'eq');
    await expect(announced).toHaveText('Result: exactly 42');
    await act(page, 'd:1 op:/ d:0');
    await expect(announced).toHaveText('Result: exactly 42');
    await act(page, 'eq');
    await expect(announced).toHaveText('Cannot divide by zero');
    await page.evaluate(() => {
      App.S.lang = 'nl';
      App.applyLang();
    });
    await act(page, 'clr d:1 d:2 d:3 d:4 eq');
    await expect(announced).toHaveText('Uitkomst: precies 1.234');
    await act(page, 'clr d:1 op:/ d:3 eq');
    await expect(announced).toHaveText('Uitkomst: ongeveer 0,333333333333333');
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
    expect(await page.evaluate(() => [CalcTest.record.done, CalcTest.record.caret])).toEqual([
      false,
      0,
    ]);
    expect(await shownExpr(page)).toBe('|123+456×789');
    await clickAt(0.6);
    expect(await page.evaluate(() => CalcTest.record.caret)).toBe(7);
    await clickAt(0.99);
    expect(await page.evaluate(() => CalcTest.record.caret)).toBe(11);
    await expect(line).toBeVisible();
  });

  test('an expression too long to preview while typing keeps the last preview until equals', async ({
    page,
  }) => {
    const result = page.locator('#result');
    await act(page, 'd:5');
    await expect(result).toHaveText('5');
    const long = `${'1+'.repeat(10001)}1`; // 20,003 characters
    await page.evaluate((text) => {
      CalcTest.record.expr = text;
      CalcTest.record.caret = text.length;
      CalcTest.render();
    }, long);
    await expect(result).toHaveText('5');
    await expect(result).toHaveClass(/\bpreview\b/);
    await act(page, 'eq');
    await expect(result).toHaveText('10,002');
    // Just under the limit, it is previewed as usual.
    await typeFresh(page, '');
    await page.evaluate((text) => {
      CalcTest.record.expr = text;
      CalcTest.record.caret = text.length;
      CalcTest.render();
    }, long.slice(4));
    await expect(result).toHaveText('10,000');
  });

  test('a long expression draws an excerpt around its caret; a click maps within it', async ({
    page,
  }) => {
    const expression = '12+345*'.repeat(1500);
    await page.evaluate((text) => {
      CalcTest.record.expr = text;
      CalcTest.record.caret = text.length;
      CalcTest.render();
    }, expression);
    const line = page.locator('#expr');
    await expect(line.locator('.cut')).toHaveText(['…']);
    expect(await shownExpr(page)).toMatch(/^…(?:12\+)?345×12\+.*12\+345×\|$/);
    expect((await shownExpr(page)).length).toBeLessThan(4000);

    /**
     * Clicks at a share of the drawn expression, between its cut marks; the
     * event goes to the line itself, as the share may lie scrolled out of view.
     */
    const clickAt = async (share) => {
      const box = await line.evaluate((el) => {
        const range = document.createRange();
        range.selectNodeContents(el);
        range.setStartAfter(el.querySelector('.cut.lead'));
        const tail = el.querySelector('.cut.trail');
        if (tail) range.setEndBefore(tail);
        const r = range.getBoundingClientRect();
        return { left: r.left, width: r.width, top: r.top, height: r.height };
      });
      await line.evaluate(
        (el, x) => {
          const target = new MouseEvent('click', { bubbles: true, clientX: x });
          el.dispatchEvent(target);
        },
        box.left + box.width * share,
      );
      return page.evaluate(() => CalcTest.record.caret);
    };
    const startCaret = await clickAt(0);
    expect('+*').toContain(expression[startCaret - 1]); // the end of a token
    expect(expression.length - startCaret).toBeGreaterThanOrEqual(1500);
    expect(expression.length - startCaret).toBeLessThanOrEqual(2520);
    // The caret is drawn in view, with the expression cut on both sides.
    await expect(line.locator('.cut')).toHaveText(['…', '…']);
    const inView = await line.evaluate((el) => {
      const caret = el.querySelector('.caret').getBoundingClientRect();
      const box = el.getBoundingClientRect();
      return caret.left >= box.left && caret.right <= box.right;
    });
    expect(inView).toBe(true);
    const nearEnd = await clickAt(1);
    expect(nearEnd - startCaret).toBeGreaterThan(0);
    expect(nearEnd - startCaret).toBeLessThanOrEqual(40);
  });

  test('a long result shrinks in 2-pixel steps to the largest size that fits, never below 14 px', async ({
    page,
  }) => {
    const result = page.locator('#result');
    const measure = () =>
      result.evaluate((el) => ({
        size: parseFloat(getComputedStyle(el).fontSize),
        fits: el.scrollWidth - el.clientWidth <= 1,
        height: el.getBoundingClientRect().height,
      }));
    /** Whether the text would fit at a size, leaving the line as it was. */
    const fitsAt = (size) =>
      result.evaluate((el, px) => {
        const before = el.style.fontSize;
        el.style.fontSize = `${px}px`;
        const fits = el.scrollWidth - el.clientWidth <= 1;
        el.style.fontSize = before;
        return fits;
      }, size);
    await act(page, 'd:7');
    const natural = await measure();
    expect(natural.size).toBe(52);

    // Lengths that need one step, several steps, and many.
    for (const digits of [9, 12, 15]) {
      await typeFresh(page, Array.from({ length: digits }, (_, i) => `d:${(i % 9) + 1}`).join(' '));
      const fitted = await measure();
      expect(fitted.fits, `${digits} digits`).toBe(true);
      expect((natural.size - fitted.size) % 2).toBe(0);
      if (fitted.size < natural.size) expect(await fitsAt(fitted.size + 2)).toBe(false);
      expect(fitted.height, 'the line keeps its height').toBeCloseTo(natural.height, 0);
    }

    // The fit (run by a resize) lands where stepping down 2 pixels at a time
    // from the style sheet's size would, whatever the text.
    const texts = ['1', '-8.765.432,1', 'FFFF FFFF FFFF FFFE', '7,13465574344843e+122'];
    for (let n = 10; n <= 40; n += 3) texts.push('9'.repeat(n), `${'1,'.repeat(n / 2)}5`);
    const outcomes = await result.evaluate((el, list) => {
      const stepped = () => {
        el.style.fontSize = '';
        el.style.lineHeight = '';
        let size = parseFloat(getComputedStyle(el).fontSize);
        while (el.scrollWidth - el.clientWidth > 1 && size > 14) {
          size -= 2;
          el.style.fontSize = `${size}px`;
        }
        return size;
      };
      return list.map((text) => {
        el.textContent = text;
        dispatchEvent(new Event('resize'));
        const fitted = parseFloat(getComputedStyle(el).fontSize);
        return { text, fitted, stepped: stepped() };
      });
    }, texts);
    for (const { text, fitted, stepped } of outcomes) expect(fitted, text).toBe(stepped);

    // A narrow window: the text can't fit even at the smallest size.
    await page.setViewportSize({ width: 320, height: 700 });
    await typeFresh(page, 'd:1 op:/ d:7 eq');
    await act(page, 'op:* d:1 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 d:0 eq');
    await expect.poll(async () => (await measure()).size).toBe(14);

    // Back to a short result: the full size returns.
    await typeFresh(page, 'd:1');
    expect((await measure()).size).toBe(natural.size);
  });
});
