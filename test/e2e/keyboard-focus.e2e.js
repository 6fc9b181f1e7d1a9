// The keyboard and the focus in Chromium, one case per row: a control pressed
// with the pointer keeps no focus; a control reached with the keyboard takes
// Enter and Space; Enter elsewhere in the calculator modes is equals; the
// open drawer holds the focus and gives it back when it closes. The focus ring
// shows in both themes, and Tab reaches every control of every view.
import { expect, test } from '@playwright/test';
import { MODE_ORDER } from '../../shell/modes.js';
import { recordClickSounds } from './keypad-helpers.js';
import { seedStorage } from './storage-seed.js';

test.describe.configure({ timeout: 60_000 });

const HISTORY = [{ expr: '6*7', result: 42, ts: 1, angle: 'deg', mode: 'standard' }];

/** A short name for an element: "key:<action>", "drawer:<mode>", "#id" or a selector. */
function locate(page, name) {
  if (name.startsWith('key:')) return page.locator(`#keypad .key[data-act="${name.slice(4)}"]`);
  if (name.startsWith('drawer:')) return page.locator(`#drawer [data-mode="${name.slice(7)}"]`);
  if (name.startsWith('tab:')) return page.locator(`#sidePanel [data-tab="${name.slice(4)}"]`);
  return page.locator(name).first();
}

/** What the rules change, and the focused element named as `locate` names it. */
function snapshot(page) {
  return page.evaluate(() => {
    const el = document.activeElement;
    let focused = el?.tagName.toLowerCase() ?? 'none';
    if (el === document.body) focused = 'body';
    else if (el?.id) focused = `#${el.id}`;
    else if (el?.dataset.act) focused = `key:${el.dataset.act}`;
    else if (el?.dataset.mode) focused = `drawer:${el.dataset.mode}`;
    else if (el?.dataset.tab) focused = `tab:${el.dataset.tab}`;
    else if (el?.classList.length) focused = `.${[...el.classList].join('.')}`;
    return {
      expr: CalcTest.record.expr,
      done: CalcTest.record.done,
      mode: App.S.mode,
      theme: document.documentElement.dataset.theme,
      sideTab: App.S.sideTab,
      anim: App.S.anim,
      accent: App.S.accent,
      drawer: document.getElementById('drawer').classList.contains('on'),
      focused,
    };
  });
}

// settings: stored before the start; type: typed with nothing focused;
// click: pressed with the pointer; focus: focused as by Tab; keys: pressed in
// turn; then: what the snapshot must show.
const RULES = [
  {
    name: 'a key pressed with the pointer keeps no focus: Space does nothing',
    click: 'key:d:7',
    keys: [' '],
    then: { expr: '7', done: false, focused: 'body' },
  },
  {
    name: 'after a pointer press Enter is equals',
    type: '2+',
    click: 'key:d:7',
    keys: ['Enter'],
    then: { expr: '2+7', done: true, focused: 'body' },
  },
  {
    name: 'Enter with nothing focused is equals',
    type: '6*7',
    keys: ['Enter'],
    then: { done: true },
  },
  {
    name: 'Enter on a Tab-reached key without a key of its own presses it',
    settings: { mode: 'scientific' },
    type: '7',
    focus: 'key:op: mod ',
    keys: ['Enter'],
    then: { expr: '7 mod ', done: false, focused: 'key:op: mod ' },
  },
  {
    name: 'Space on that key presses it as well',
    settings: { mode: 'scientific' },
    type: '7',
    focus: 'key:op: mod ',
    keys: [' ', '2'],
    then: { expr: '7 mod 2', done: false },
  },
  {
    name: 'typed keys still reach the calculator while a key has the focus',
    focus: 'key:d:7',
    keys: ['1', '2', 'Backspace', '+'],
    then: { expr: '1+', focused: 'key:d:7' },
  },
  {
    name: 'Enter on the menu button opens the drawer on the current mode',
    focus: '#menuBtn',
    keys: ['Enter'],
    then: { drawer: true, focused: 'drawer:standard', done: false },
  },
  {
    name: 'Enter on a drawer item chooses its mode and gives the focus back',
    type: '5',
    focus: '#menuBtn',
    keys: ['Enter', 'Tab', 'Enter'],
    then: { mode: 'scientific', drawer: false, focused: '#menuBtn', expr: '5', done: false },
  },
  {
    name: 'Space on a drawer item chooses its mode',
    focus: '#menuBtn',
    keys: ['Enter', 'Tab', 'Tab', ' '],
    then: { mode: 'programmer', drawer: false, focused: '#menuBtn' },
  },
  {
    name: 'Shift+Tab from the first drawer control goes round to the last',
    focus: '#menuBtn',
    keys: ['Enter', 'Shift+Tab'],
    then: { drawer: true, focused: '.orvo-link' },
  },
  {
    name: 'Tab from the last drawer control goes round to the first',
    focus: '#menuBtn',
    keys: ['Enter', 'Shift+Tab', 'Tab'],
    then: { drawer: true, focused: 'drawer:standard' },
  },
  {
    name: 'Escape closes the drawer and gives the focus back',
    type: '5',
    focus: '#menuBtn',
    keys: ['Enter', 'Tab', 'Escape'],
    then: { drawer: false, mode: 'standard', focused: '#menuBtn', expr: '5' },
  },
  {
    name: 'a drawer opened with the pointer leaves no focus behind when it closes',
    type: '1+1',
    click: '#menuBtn',
    keys: ['Escape', 'Enter'],
    then: { drawer: false, focused: 'body', done: true },
  },
  {
    name: 'Enter on a title-bar button activates it',
    type: '1+1',
    focus: '#themeBtn',
    keys: ['Enter'],
    then: { theme: 'light', done: false, focused: '#themeBtn' },
  },
  {
    name: 'Space on a title-bar button activates it',
    focus: '#themeBtn',
    keys: [' ', ' '],
    then: { theme: 'dark' },
  },
  {
    name: 'Enter on a side tab shows its list',
    type: '1+1',
    focus: 'tab:memory',
    keys: ['Enter'],
    then: { sideTab: 'memory', done: false },
  },
  {
    name: 'Enter on a history entry brings it back',
    items: { 'tl.history': JSON.stringify(HISTORY) },
    type: '9',
    focus: '.hist-item',
    keys: ['Enter'],
    then: { expr: '6*7', focused: '.hist-item' },
  },
  {
    name: 'Space on a memory value puts it into the expression',
    settings: { sideTab: 'memory' },
    items: { 'tl.memory': '[42]' },
    focus: '.mv',
    keys: [' '],
    then: { expr: '42' },
  },
  {
    name: 'Enter on a settings switch toggles it',
    settings: { mode: 'settings' },
    focus: '#setAnim',
    keys: ['Enter'],
    then: { anim: false, focused: '#setAnim' },
  },
  {
    name: 'Space on a settings switch toggles it',
    settings: { mode: 'settings' },
    focus: '#setAnim',
    keys: [' ', 'Enter', ' '],
    then: { anim: false },
  },
  {
    name: 'Enter on a segment button chooses it',
    settings: { mode: 'settings' },
    focus: '#setTheme [data-v="light"]',
    keys: ['Enter'],
    then: { theme: 'light' },
  },
  {
    name: 'Space on an accent swatch chooses it',
    settings: { mode: 'settings' },
    focus: '#setAccent [data-v="#31D0A1"]',
    keys: [' '],
    then: { accent: '#31D0A1' },
  },
];

test.describe('keyboard rules', () => {
  for (const rule of RULES) {
    test(rule.name, async ({ page }) => {
      const settings = { lang: 'en', theme: 'dark', ...rule.settings };
      await seedStorage(page, { 'tl.settings': JSON.stringify(settings), ...rule.items });
      await recordClickSounds(page);
      await page.goto('/');
      await expect(page.locator('.view.active')).toBeVisible();
      if (rule.type) await page.keyboard.type(rule.type);
      if (rule.click) await locate(page, rule.click).click();
      if (rule.focus) await locate(page, rule.focus).focus();
      for (const key of rule.keys) await page.keyboard.press(key);
      await expect.poll(() => snapshot(page)).toMatchObject(rule.then);
    });
  }
});

// Controls whose focus ring the tests look at, by the view that shows them;
// `ring` names the element that draws the ring when it is not the control.
const RINGED = [
  { mode: 'standard', selector: '#menuBtn' },
  { mode: 'standard', selector: '#closeBtn' },
  { mode: 'standard', selector: '#keypad .key' },
  { mode: 'standard', selector: '.tab' },
  { mode: 'settings', selector: '#setTheme [data-v="dark"]' },
  { mode: 'settings', selector: '#setAccent .swatch' },
  { mode: 'settings', selector: '#setAccentPick', ring: '#setAccent .custom' },
  { mode: 'settings', selector: '#setAnim' },
  { mode: 'settings', selector: '#setVolume' },
  { mode: 'settings', selector: '#setDigits' },
  { mode: 'settings', selector: '#setReset' },
  { mode: 'settings', selector: '#view-settings .orvo-link' },
];

/** The focus ring drawn around the focused control, and the accent text colour. */
function focusRing(page, ringSelector) {
  return page.evaluate((selector) => {
    const el = selector ? document.querySelector(selector) : document.activeElement;
    const style = getComputedStyle(el);
    const box = el.getBoundingClientRect();
    const width = parseFloat(style.outlineWidth);
    const offset = parseFloat(style.outlineOffset);
    return {
      style: style.outlineStyle,
      width,
      colour: style.outlineColor,
      // the ring lies wholly inside the window
      inside:
        box.top - width - offset >= 0 &&
        box.right + width + offset <= innerWidth &&
        box.left - width - offset >= 0,
      accentText: getComputedStyle(document.documentElement)
        .getPropertyValue('--accent-text')
        .trim(),
    };
  }, ringSelector);
}

/** A colour "#rrggbb" as computed styles write it. */
function rgbOf(hex) {
  const rgb = [1, 3, 5].map((i) => parseInt(hex.slice(i, i + 2), 16));
  return `rgb(${rgb.join(', ')})`;
}

/** Each listed control of the view, focused in turn, draws the ring. */
async function expectRings(page, mode) {
  for (const { selector, ring } of RINGED.filter((c) => c.mode === mode)) {
    await page.locator(selector).first().focus();
    const drawn = await focusRing(page, ring);
    expect(drawn, selector).toMatchObject({ style: 'solid', width: 2, inside: true });
    expect(drawn.colour, selector).toBe(rgbOf(drawn.accentText.toLowerCase()));
  }
}

for (const theme of ['dark', 'light']) {
  test(`focus is visible in the ${theme} theme and drawn inside the window`, async ({ page }) => {
    await seedStorage(page, { 'tl.settings': JSON.stringify({ lang: 'en', theme }) });
    await page.goto('/');
    await expect(page.locator('#view-calc')).toBeVisible();
    await expectRings(page, 'standard');

    // the drawer's items, reached with the keyboard
    await page.locator('#menuBtn').focus();
    await page.keyboard.press('Enter');
    await expect(page.locator('#drawer')).toHaveClass(/\bon\b/);
    const drawn = await focusRing(page);
    expect(drawn).toMatchObject({ style: 'solid', width: 2 });
    expect(drawn.colour).toBe(rgbOf(drawn.accentText.toLowerCase()));

    await page.locator('#drawer [data-mode="settings"]').focus();
    await page.keyboard.press('Enter');
    await expect(page.locator('#view-settings')).toBeVisible();
    await expectRings(page, 'settings');
  });
}

/**
 * Every control a user can see in the view, each named by its place in the
 * page, so that two alike controls never share a name.
 */
function visibleControls(page) {
  return page.evaluate(() => {
    const all = [...document.querySelectorAll('*')];
    window.placeOf = (el) => (el === document.body ? 'body' : `${all.indexOf(el)}`);
    // a button kept out of the Tab order still counts: the keyboard must reach it
    const controls =
      'button, a[href], input, select, textarea, summary, [tabindex]:not([tabindex="-1"])';
    return (
      [...document.querySelectorAll(controls)]
        .filter((el) => !el.disabled && !el.closest('[inert]'))
        // a tab list lets Tab reach its chosen tab and the arrow keys the others
        .filter((el) => el.tabIndex !== -1 || !el.closest('[role="tablist"]'))
        .filter((el) => el.checkVisibility({ visibilityProperty: true }))
        .map((el) => window.placeOf(el))
    );
  });
}

/** The controls Tab reaches, in order, once round the page. */
async function tabRound(page) {
  const reached = [];
  while (reached.length < 500) {
    await page.keyboard.press('Tab');
    const place = await page.evaluate(() => window.placeOf(document.activeElement));
    // a date field takes Tab for its own parts first
    if (place === reached.at(-1)) continue;
    if (reached.includes(place)) return reached;
    reached.push(place);
  }
  return reached;
}

test.describe('Tab reaches every control a view shows', () => {
  for (const mode of [...MODE_ORDER, 'settings']) {
    test(mode, async ({ page }) => {
      await seedStorage(page, { 'tl.settings': JSON.stringify({ lang: 'en', mode }) });
      await page.goto('/');
      await expect(page.locator('.view.active')).toBeVisible();
      const controls = await visibleControls(page);
      const reached = await tabRound(page);
      expect(controls.filter((place) => !reached.includes(place))).toEqual([]);
      expect(reached.filter((place) => place !== 'body' && !controls.includes(place))).toEqual([]);
    });
  }
});
