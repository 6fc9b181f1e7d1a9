// The keyboard in Chromium: typed sequences in every mode, the order of the
// rules (drawer, fields, Ctrl combinations), caret keys, the memory
// shortcuts, copy and paste.
import { expect, test } from '@playwright/test';
import {
  keyOf,
  model,
  openCalculator,
  pressKeyNow,
  resultLine,
  takeSounds,
} from './keypad-helpers.js';

// Busy machines make the page slow; the tests never depend on speed.
test.describe.configure({ timeout: 60_000 });

/** A clipboard of the test's own: readText answers what the test put there. */
async function fakeClipboard(page) {
  await page.addInitScript(() => {
    window.__clipboard = { text: '', fail: false, written: [] };
    navigator.clipboard.readText = async () => {
      if (window.__clipboard.fail) throw new DOMException('denied', 'NotAllowedError');
      return window.__clipboard.text;
    };
    navigator.clipboard.writeText = async (text) => {
      window.__clipboard.written.push(text);
    };
  });
}

async function pasteText(page, text) {
  await page.evaluate((t) => (window.__clipboard.text = t), text);
  await page.keyboard.press('Control+v');
}

const toast = (page) => page.locator('#toast');

test.describe('typed sequences', () => {
  test('standard: 2x3 Enter gives 6; 9 @ wraps in a square root', async ({ page }) => {
    await openCalculator(page);
    await page.keyboard.type('2x3');
    await page.keyboard.press('Enter');
    await expect(resultLine(page)).toHaveText('6');
    expect(await takeSounds(page)).toEqual(['digit', 'op', 'digit', 'equals']);
    await page.keyboard.type('9@');
    expect((await model(page)).expr).toBe('sqrt(9)');
    await page.keyboard.type('qrp');
    expect((await model(page)).expr).toBe('(1/sqrt(9)²)π');
    // Alt with a key other than 1 to 8 is the key alone
    await page.keyboard.press('Alt+9');
    expect((await model(page)).expr).toBe('(1/sqrt(9)²)π9');
  });

  test('scientific: sin(30) Enter gives 0.5; x is a letter there', async ({ page }) => {
    await openCalculator(page, { mode: 'scientific', angle: 'deg' });
    await page.keyboard.type('sin(30)');
    await page.keyboard.press('Enter');
    await expect(resultLine(page)).toHaveText('0.5');
    await page.keyboard.type('2x');
    expect((await model(page)).expr).toBe('2x');
    await page.keyboard.press('Escape');
    await page.keyboard.type('Ans^2!');
    expect((await model(page)).expr).toBe('Ans^2!');
  });

  test('programmer: ff & 0f Enter gives F; 9 in base 8 is refused', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16 });
    await page.keyboard.type('ff & 0f');
    expect((await model(page)).expr).toBe('FF AND 0F');
    await page.keyboard.press('Enter');
    await expect(resultLine(page)).toHaveText('F');
    await page.keyboard.type('1<2|~3%4');
    expect((await model(page)).expr).toBe('1<<2 OR NOT 3 MOD 4');

    await page.evaluate(() => App.setMode('standard'));
    await page.evaluate(() => {
      App.S.base = 8;
      App.setMode('programmer');
    });
    await page.keyboard.type('7');
    await takeSounds(page);
    await page.keyboard.type('9');
    expect((await model(page)).expr).toBe('7');
    expect(await takeSounds(page)).toEqual(['error']);
  });

  test('keys of no use are ignored and keep their default', async ({ page }) => {
    await openCalculator(page);
    await page.keyboard.type('5');
    const defaults = await page.evaluate(() => {
      const results = [];
      for (const key of ['g', 'ArrowUp', 'Tab', 'F1', '^']) {
        const event = new KeyboardEvent('keydown', { key, bubbles: true, cancelable: true });
        document.body.dispatchEvent(event);
        results.push(event.defaultPrevented);
      }
      return results;
    });
    expect(defaults).toEqual([false, false, false, false, true]);
    expect((await model(page)).expr).toBe('5^');
  });
});

test('Escape with the drawer open only closes it; a second Escape clears', async ({ page }) => {
  await openCalculator(page);
  await page.keyboard.type('12');
  await page.locator('#menuBtn').click();
  await expect(page.locator('#drawer')).toHaveClass(/\bon\b/);
  await page.keyboard.press('Escape');
  await expect(page.locator('#drawer')).not.toHaveClass(/\bon\b/);
  expect((await model(page)).expr).toBe('12');
  await page.keyboard.press('Escape');
  expect((await model(page)).expr).toBe('');
});

test('digits typed into a text field stay there; Alt+1 still switches', async ({ page }) => {
  await openCalculator(page, { mode: 'scientific' });
  await page.evaluate(() => {
    const field = document.createElement('input');
    field.id = 'probe';
    document.body.prepend(field);
  });
  await page.locator('#probe').focus();
  await page.keyboard.type('42+1');
  await page.keyboard.press('Enter');
  await expect(page.locator('#probe')).toHaveValue('42+1');
  expect((await model(page)).expr).toBe('');
  expect(await takeSounds(page)).toEqual([]);
  await page.keyboard.press('Alt+1');
  expect(await page.evaluate(() => App.S.mode)).toBe('standard');
  await expect(page.locator('#probe')).toHaveValue('42+1');
});

test('Ctrl+0 at zoom 1.1 returns to 100%; at zoom 1 it does nothing', async ({ page }) => {
  await openCalculator(page, { scale: 1.1, size: 'custom' });
  await page.keyboard.type('3');
  await page.keyboard.press('Control+0');
  expect(await page.evaluate(() => App.scale)).toBe(1);
  await expect(toast(page)).toHaveText('100%');
  await page.evaluate(() => (document.getElementById('toast').textContent = ''));
  await page.keyboard.press('Control+0');
  await expect(toast(page)).toHaveText('');
  expect((await model(page)).expr).toBe('3');
});

test.describe('Ctrl combinations', () => {
  test('the memory shortcuts press the memory row and run its operations', async ({ page }) => {
    await openCalculator(page);
    await page.keyboard.type('12');
    const ms = page.locator('#memrow [data-mem="MS"]');
    expect(await pressKeyNow(page, 'm', '#memrow [data-mem="MS"]', { ctrlKey: true })).toEqual({
      pressed: true,
      ripples: 1,
    });
    await expect(ms).not.toHaveClass(/\bpressed\b/);
    await expect(ms.locator('.ripple-dot')).toHaveCount(0);
    await page.keyboard.press('Escape');
    await page.keyboard.type('5');
    await page.keyboard.press('Control+P'); // either case
    await page.keyboard.press('Control+q');
    await page.keyboard.press('Control+q');
    expect(await page.evaluate(() => CalcTest.record.memory)).toEqual([7]);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+r');
    expect((await model(page)).expr).toBe('7');
    await page.keyboard.press('Control+l');
    expect(await page.evaluate(() => CalcTest.record.memory)).toEqual([]);
    expect(await takeSounds(page)).toEqual([
      'digit',
      'digit',
      'fn',
      'clear',
      'digit',
      'fn',
      'fn',
      'fn',
      'clear',
      'fn',
      'fn',
    ]);
  });

  test('in the programmer mode the hidden memory row still stores', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16 });
    await expect(page.locator('#memrow')).toBeHidden();
    await page.keyboard.type('ff');
    await page.keyboard.press('Control+m');
    // The programmer mode keeps the exact word, stored as its decimal digits.
    expect(await page.evaluate(() => CalcTest.record.memory)).toEqual([255n]);
    expect(JSON.parse(await page.evaluate(() => localStorage.getItem('tl.memory')))).toEqual([
      { word: '255' },
    ]);
    await page.keyboard.press('Escape');
    await page.keyboard.press('Control+r');
    expect((await model(page)).expr).toBe('FF');
    expect(await page.locator('#memrow .ripple-dot, #memrow .pressed').count()).toBe(0);
  });

  test('Ctrl+C copies the result line; Ctrl+H changes nothing', async ({ page }) => {
    await fakeClipboard(page);
    await openCalculator(page);
    await page.keyboard.type('1234*2');
    await page.keyboard.press('Enter');
    await page.keyboard.press('Control+c');
    await expect.poll(() => page.evaluate(() => window.__clipboard.written)).toEqual(['2,468']);
    await expect(toast(page)).toHaveText('Copied: 2,468');
    await page.keyboard.press('Control+h');
    expect(await model(page)).toMatchObject({ expr: '1234*2', done: true });
  });

  test('AltGr characters are keys of their own, not Ctrl combinations', async ({ page }) => {
    await openCalculator(page, { mode: 'programmer', base: 16 });
    await page.keyboard.type('1');
    const prevented = await page.evaluate(() => {
      const event = new KeyboardEvent('keydown', {
        key: '|',
        ctrlKey: true,
        altKey: true,
        modifierAltGraph: true,
        bubbles: true,
        cancelable: true,
      });
      document.body.dispatchEvent(event);
      return event.defaultPrevented;
    });
    expect(prevented).toBe(true);
    expect((await model(page)).expr).toBe('1 OR ');
  });
});

test('caret keys: arrows step by token, Home and End, Shift changes nothing', async ({ page }) => {
  await openCalculator(page, { mode: 'scientific' });
  await page.keyboard.type('12+sin(3');
  await page.keyboard.press('ArrowLeft');
  await page.keyboard.press('ArrowLeft');
  expect((await model(page)).caret).toBe(3);
  await page.keyboard.press('Shift+ArrowRight');
  expect((await model(page)).caret).toBe(7);
  await page.keyboard.press('Home');
  expect((await model(page)).caret).toBe(0);
  await page.keyboard.type('5');
  expect((await model(page)).expr).toBe('512+sin(3');
  await page.keyboard.press('End');
  await page.keyboard.press('Enter');
  expect((await model(page)).done).toBe(true);
  await page.keyboard.press('End');
  expect(await model(page)).toMatchObject({ done: true, caret: 9 });
  await page.keyboard.press('Home');
  expect(await model(page)).toMatchObject({ done: false, caret: 0 });
  await page.keyboard.press('Enter');
  await page.keyboard.press('ArrowLeft');
  expect(await model(page)).toMatchObject({ done: false, caret: 8 });
  expect(await takeSounds(page)).not.toContain('error');
});

test.describe('paste', () => {
  const cases = [
    ['nl', {}, '1.234,5', '1234.5'],
    ['en', {}, '1,234.5', '1234.5'],
    ['en', {}, '3 × 4', '3*4'],
    ['en', {}, ' 2 ÷ 8 − √4 ', '2/8-sqrt4'],
    ['en', {}, '<b onclick="x()">7</b>', 'bonclickx()7/b'],
    ['en', { mode: 'programmer', base: 16 }, '0xff', 'FF'],
    ['en', { mode: 'programmer', base: 16 }, 'ff   and\n0f', 'FF AND 0F'],
  ];
  for (const [lang, settings, text, expected] of cases) {
    test(`${JSON.stringify(text)} (${lang}${settings.mode ? ', programmer' : ''})`, async ({
      page,
    }) => {
      await fakeClipboard(page);
      await openCalculator(page, { lang, ...settings });
      await pasteText(page, text);
      await expect.poll(async () => (await model(page)).expr).toBe(expected);
      await expect(toast(page)).toHaveText(lang === 'nl' ? 'Geplakt' : 'Pasted');
      expect(await takeSounds(page)).toEqual([]);
    });
  }

  test('a copied Dutch result pastes back as the same value, in every form it is written', async ({
    page,
  }) => {
    await fakeClipboard(page);
    await openCalculator(page, { lang: 'nl', mode: 'scientific' });
    for (const [typed, value] of [
      ['1500', 1500],
      ['1234567', 1234567],
      ['-1234,5', -1234.5],
      ['1,5E-7', 1.5e-7],
      ['2,5E20', 2.5e20],
    ]) {
      await page.keyboard.press('Escape');
      await page.keyboard.type(typed);
      await page.keyboard.press('Enter');
      await page.evaluate(() => (window.__clipboard.written = []));
      await page.keyboard.press('Control+c');
      await expect.poll(() => page.evaluate(() => window.__clipboard.written.length)).toBe(1);
      const copiedText = await page.evaluate(() => window.__clipboard.written[0]);
      await page.keyboard.press('Escape');
      await pasteText(page, copiedText);
      await expect.poll(async () => (await model(page)).expr, copiedText).not.toBe('');
      await page.keyboard.press('Enter');
      expect(await page.evaluate(() => CalcTest.record.ans), copiedText).toBe(value);
    }
  });

  test('a paste replaces a finished calculation and clears an error', async ({ page }) => {
    await fakeClipboard(page);
    await openCalculator(page);
    await page.keyboard.type('2+2');
    await page.keyboard.press('Enter');
    await pasteText(page, '7');
    await expect.poll(async () => (await model(page)).expr).toBe('7');
    expect((await model(page)).done).toBe(false);
    await page.keyboard.type('/0');
    await page.keyboard.press('Enter');
    expect((await model(page)).error).toBe('divzero');
    await page.keyboard.press('Home');
    await pasteText(page, '1');
    await expect.poll(async () => (await model(page)).expr).toBe('17/0');
    expect((await model(page)).error).toBe(null);
  });

  test('text with nothing usable is refused; a failed read does nothing', async ({ page }) => {
    await fakeClipboard(page);
    await openCalculator(page);
    await page.keyboard.type('5');
    await takeSounds(page);
    await pasteText(page, ' “”  ');
    await expect.poll(() => takeSounds(page)).toEqual(['error']);
    expect((await model(page)).expr).toBe('5');
    await page.evaluate(() => (window.__clipboard.fail = true));
    await pasteText(page, '9');
    await page.waitForTimeout(50);
    expect((await model(page)).expr).toBe('5');
    expect(await takeSounds(page)).toEqual([]);
  });

  // No timing is checked: the test passes when the page answers at all
  // within the test's time, and shows a bounded part of the text.
  test('a megabyte of text goes in as text and the page stays responsive', async ({ page }) => {
    await fakeClipboard(page);
    await openCalculator(page);
    const copies = 52429;
    await pasteText(page, '<p>12,345.6 × 7</p>\n'.repeat(copies));
    await page.waitForFunction(() => CalcTest.record.expr !== '', null, { timeout: 0 });
    const inserted = 'p12345.6*7/p'.repeat(copies);
    expect(await page.evaluate((text) => CalcTest.record.expr === text, inserted)).toBe(true);
    expect(await page.evaluate(() => CalcTest.record.caret)).toBe(inserted.length);

    // The line draws the end of the text behind a "…", so it holds a bounded
    // number of nodes.
    const line = page.locator('#expr');
    const drawn = await line.evaluate((el) => ({
      elements: el.getElementsByTagName('*').length,
      characters: el.textContent.length,
      text: el.textContent.slice(-30),
    }));
    expect(drawn.elements).toBeLessThan(2000);
    expect(drawn.characters).toBeLessThan(4000);
    expect(drawn.text).toMatch(/12,345\.6×7÷p$/);
    await expect(line.locator('.cut')).toHaveText(['…']);
    await expect(line.locator('.caret')).toHaveCount(1);

    // still answering keys
    await page.keyboard.press('Backspace');
    expect(await page.evaluate(() => CalcTest.record.expr.length)).toBe(inserted.length - 1);
    await page.keyboard.press('Escape');
    expect((await model(page)).expr).toBe('');
    await expect(keyOf(page, 'd:1')).toBeEnabled();
  });
});
