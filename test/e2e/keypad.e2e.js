// The keypads in Chromium: clicking computes in all three modes, with the
// sound of each key; disabled digits; the 2nd and hyp toggles; the decimal
// and word-size labels; refused keys; ripples and the reveal light.
import { expect, test } from '@playwright/test';
import {
  clickKeys,
  keyOf,
  model,
  openCalculator,
  pressKeyNow,
  resultLine,
  takeSounds,
} from './keypad-helpers.js';

// Busy machines make the page slow; the tests never depend on speed.
test.describe.configure({ timeout: 60_000 });

/** What a key reads as: its plain-text label. */
function keyTexts(page) {
  return page.$$eval('#keypad .key', (keys) =>
    keys.map((k) => k.getAttribute('aria-label') ?? k.textContent),
  );
}

test.describe('clicking keys computes', () => {
  const cases = [
    ['standard', {}, 'd:2 op:* d:3 eq', '6', ['digit', 'op', 'digit', 'equals']],
    [
      'scientific',
      { angle: 'deg' },
      'fn:sin d:3 d:0 rp eq',
      '0.5',
      ['fn', 'digit', 'digit', 'fn', 'equals'],
    ],
    [
      'programmer',
      { base: 16 },
      'd:F d:F op:AND d:0 d:F eq',
      'F',
      ['digit', 'digit', 'op', 'digit', 'digit', 'equals'],
    ],
  ];
  for (const [mode, settings, actions, result, sounds] of cases) {
    test(`${mode}: ${actions}`, async ({ page }) => {
      await openCalculator(page, { mode, ...settings });
      await clickKeys(page, actions);
      await expect(resultLine(page)).toHaveText(result);
      expect((await model(page)).done).toBe(true);
      expect(await takeSounds(page)).toEqual(sounds);
    });
  }
});

test('chips, memory buttons and history entries sound once per press', async ({ page }) => {
  test.slow(); // many clicks, each waited on
  await openCalculator(page, { mode: 'scientific' });
  await clickKeys(page, 'd:4 eq');
  await takeSounds(page);
  // [control, the one sound its press makes]
  const presses = [
    ['#angleChip', 'soft'],
    ['#feChip', 'soft'],
    ['#memrow [data-mem="MS"]', 'fn'],
    ['#memrow [data-mem="MR"]', 'fn'],
    ['#historyList .hist-item', 'soft'],
  ];
  for (const [selector, sound] of presses) {
    await page.locator(selector).click();
    // a sound the press would owe after its click would be heard by now
    await page.waitForTimeout(50);
    expect(await takeSounds(page), selector).toEqual([sound]);
  }
  expect((await model(page)).expr).toBe('4');
});

test('disabled digit keys take no clicks until a base switch enables them', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer', base: 8 });
  const disabled = await page.$$eval('#keypad .key:disabled', (keys) =>
    keys.map((k) => k.dataset.act),
  );
  expect(disabled).toEqual(['d:A', 'd:B', 'd:C', 'd:D', 'd:8', 'd:9', 'd:E', 'd:F']);
  await keyOf(page, 'd:7').click();
  // the 7's own ripple ends first, so a ripple seen below is a disabled key's
  await expect(page.locator('#keypad .ripple-dot')).toHaveCount(0);
  await keyOf(page, 'd:9').click({ force: true });
  await keyOf(page, 'd:A').click({ force: true });
  expect((await model(page)).expr).toBe('7');
  expect(await takeSounds(page)).toEqual(['digit']);
  expect(await page.locator('#keypad .ripple-dot').count()).toBe(0);

  await page.locator('#bases .base-label', { hasText: 'HEX' }).click();
  await expect(page.locator('#keypad .key:disabled')).toHaveCount(0);
  await clickKeys(page, 'd:A d:9');
  expect((await model(page)).expr).toBe('7A9');

  await page.locator('#bases .base-label', { hasText: 'BIN' }).click();
  await expect(page.locator('#keypad .key.digit:not(:disabled)')).toHaveCount(2);
  expect(
    await page.$$eval('#keypad .key.digit:not(:disabled)', (k) => k.map((e) => e.dataset.act)),
  ).toEqual(['d:1', 'd:0']);
});

test.describe('the 2nd and hyp toggles', () => {
  const NORMAL = [
    ['2ⁿᵈ', 'sin', 'cos', 'tan', 'hyp'],
    ['π', 'e', 'CE', 'C', '⌫'],
    ['x²', '¹/ₓ', '|x|', 'exp', 'mod'],
    ['√x', '(', ')', 'n!', '÷'],
    ['xʸ', '7', '8', '9', '×'],
    ['10ˣ', '4', '5', '6', '−'],
    ['log', '1', '2', '3', '+'],
    ['ln', '±', '0', '.', '='],
  ];
  const SECOND = [
    ['2ⁿᵈ', 'sin⁻¹', 'cos⁻¹', 'tan⁻¹', 'hyp'],
    ['φ', 'rand', 'CE', 'C', '⌫'],
    ['x³', '¹/ₓ', '⌊x⌋', 'exp', 'mod'],
    ['∛x', '(', ')', 'n!', '÷'],
    ['ʸ√x', '7', '8', '9', '×'],
    ['2ˣ', '4', '5', '6', '−'],
    ['log₂', '1', '2', '3', '+'],
    ['eˣ', '±', '0', '.', '='],
  ];

  test('2nd turns nine keys and the trigonometry over, and back', async ({ page }) => {
    await openCalculator(page, { mode: 'scientific' });
    expect(await keyTexts(page)).toEqual(NORMAL.flat());
    const second = keyOf(page, '2nd');
    const before = await second.elementHandle();
    await second.click();
    expect(await keyTexts(page)).toEqual(SECOND.flat());
    await expect(second).toHaveClass(/\bon\b/);
    // the key turned over in place: still the element that was pressed
    expect(await before.evaluate((el) => el.isConnected && el.classList.contains('on'))).toBe(true);
    await second.click();
    expect(await keyTexts(page)).toEqual(NORMAL.flat());
    await expect(second).not.toHaveClass(/\bon\b/);
    expect(await takeSounds(page)).toEqual(['fn', 'fn']);
  });

  test('hyp, then 2nd: the inverse hyperbolic functions', async ({ page }) => {
    await openCalculator(page, { mode: 'scientific' });
    const trig = () =>
      page.$$eval('#keypad .key', (keys) =>
        keys.slice(1, 4).map((k) => [k.getAttribute('aria-label') ?? k.textContent, k.dataset.act]),
      );
    await keyOf(page, 'hyp').click();
    expect(await trig()).toEqual([
      ['sinh', 'fn:sinh'],
      ['cosh', 'fn:cosh'],
      ['tanh', 'fn:tanh'],
    ]);
    await keyOf(page, '2nd').click();
    expect(await trig()).toEqual([
      ['sinh⁻¹', 'fn:asinh'],
      ['cosh⁻¹', 'fn:acosh'],
      ['tanh⁻¹', 'fn:atanh'],
    ]);
    await expect(page.locator('#keypad .key.on')).toHaveCount(2);
    await expect(keyOf(page, 'hyp')).toHaveAttribute('title', 'Hyperbolic');
    await expect(keyOf(page, '2nd')).toHaveAttribute('title', 'Second functions');
  });
});

test('the decimal key shows the separator of the moment', async ({ page }) => {
  await openCalculator(page, { lang: 'nl', decimal: 'auto' });
  await expect(keyOf(page, 'dot')).toHaveText(',');
  await page.evaluate(() => {
    App.S.decimal = '.';
    App.save();
    App.applyLang();
  });
  await expect(keyOf(page, 'dot')).toHaveText('.');
});

test('the word-size key shows QWORD, then BYTE after three presses', async ({ page }) => {
  await openCalculator(page, { mode: 'programmer' });
  const word = keyOf(page, 'word');
  await expect(word).toHaveText('QWORD');
  await expect(word).toHaveAttribute('title', 'Word size');
  for (const label of ['DWORD', 'WORD', 'BYTE']) {
    await word.click();
    await expect(word).toHaveText(label);
  }
  await word.click();
  await expect(word).toHaveText('QWORD');
});

test('a refused key sounds the error, shakes and changes nothing', async ({ page }) => {
  await openCalculator(page, { mode: 'scientific' });
  await clickKeys(page, 'd:2 op:+ d:3');
  await takeSounds(page);
  // Clicked and read in one task: the 220 ms shake is surely still running.
  const shake = await keyOf(page, 'rp').evaluate((el) => {
    el.click();
    const own = el.getAnimations().filter((a) => !(a instanceof CSSTransition));
    return own.map((a) => ({
      duration: a.effect.getTiming().duration,
      translate: a.effect.getKeyframes().map((k) => k.translate),
    }));
  });
  expect(shake).toEqual([{ duration: 220, translate: ['0px', '-4px', '4px', '0px'] }]);
  expect(await model(page)).toMatchObject({ expr: '2+3', caret: 3 });
  expect(await takeSounds(page)).toEqual(['error']);
});

test('a ripple lands in the key effect layer and is removed', async ({ page }) => {
  await openCalculator(page);
  const seven = keyOf(page, 'd:7');
  const box = await seven.boundingBox();
  await page.mouse.move(box.x + 10, box.y + 12);
  await page.mouse.down();
  const dot = seven.locator(':scope > .fx > .ripple-dot');
  await expect(dot).toHaveCount(1);
  const place = await dot.evaluate((el) => ({
    left: parseFloat(el.style.left) + parseFloat(el.style.width) / 2,
    top: parseFloat(el.style.top) + parseFloat(el.style.height) / 2,
  }));
  expect(place.left).toBeCloseTo(10, 0);
  expect(place.top).toBeCloseTo(12, 0);
  await page.mouse.up();
  await expect(dot).toHaveCount(0);
  expect(await takeSounds(page)).toEqual(['digit']);

  // a right-button press neither ripples nor types
  await seven.click({ button: 'right' });
  expect(await page.locator('#keypad .ripple-dot').count()).toBe(0);
  expect((await model(page)).expr).toBe('7');
});

test('a typed key presses its on-screen key: pressed look and a ripple', async ({ page }) => {
  await openCalculator(page);
  const eight = keyOf(page, 'd:8');
  expect(await pressKeyNow(page, '8', '#keypad .key[data-act="d:8"]')).toEqual({
    pressed: true,
    ripples: 1,
  });
  await expect(eight).not.toHaveClass(/\bpressed\b/);
  await expect(eight.locator('.fx .ripple-dot')).toHaveCount(0);
  expect(await takeSounds(page)).toEqual(['digit']);
});

test('the reveal light follows the pointer over the keys while ripples are on', async ({
  page,
}) => {
  await openCalculator(page);
  const five = keyOf(page, 'd:5');
  const box = await five.boundingBox();
  await page.mouse.move(box.x + 30, box.y + 20);
  await expect
    .poll(() =>
      five.evaluate((el) => [el.style.getPropertyValue('--mx'), el.style.getPropertyValue('--my')]),
    )
    .toEqual(['30px', '20px']);
  const six = keyOf(page, 'd:6');
  const sixBox = await six.boundingBox();
  expect(await six.evaluate((el) => parseFloat(el.style.getPropertyValue('--mx')))).toBeCloseTo(
    box.x + 30 - sixBox.x,
    0,
  );
  // the ring on the key's border, the glow in its effect layer
  const ring = (el) => getComputedStyle(el, '::after').display;
  expect(await five.evaluate(ring)).toBe('block');
  // a key beyond the light's reach draws no ring at all
  expect(await keyOf(page, 'eq').evaluate(ring)).toBe('none');
  await expect
    .poll(() =>
      five.evaluate((el) => getComputedStyle(el.querySelector('.fx'), '::before').opacity),
    )
    .toBe('1');

  await page.evaluate(() => document.documentElement.classList.remove('ripple'));
  expect(await five.evaluate(ring)).toBe('none');

  await page.mouse.move(5, 5);
  await expect.poll(() => five.evaluate((el) => el.style.getPropertyValue('--mx'))).toBe('-200px');
});
