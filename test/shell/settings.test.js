import { afterEach, test } from 'node:test';
import assert from 'node:assert/strict';
import { DEFAULTS, loadSettings, store } from '../../shell/settings.js';

/** A local storage holding the given raw texts under their full keys. */
function fakeStorage(items = {}, { failReads = false, failWrites = false } = {}) {
  const data = new Map(Object.entries(items));
  globalThis.localStorage = {
    getItem(key) {
      if (failReads) throw new Error('SecurityError');
      return data.has(key) ? data.get(key) : null;
    },
    setItem(key, value) {
      if (failWrites) throw new Error('QuotaExceededError');
      data.set(key, String(value));
    },
  };
  return data;
}

afterEach(() => {
  delete globalThis.localStorage;
});

test('no storage entries give exactly the defaults', () => {
  fakeStorage();
  assert.deepEqual(loadSettings(), { ...DEFAULTS });
});

test('a settings record of the wrong shape gives the defaults', () => {
  for (const raw of ['42', '[1,2]', 'null', '"light"', 'true', '{not json', '']) {
    fakeStorage({ 'tl.settings': raw });
    assert.deepEqual(loadSettings(), { ...DEFAULTS }, raw);
  }
});

test('stored keys replace defaults; wrong types give way; unknown keys stay', () => {
  fakeStorage({
    'tl.settings': JSON.stringify({
      theme: 'light',
      scale: '1.3',
      anim: 'no',
      volume: null,
      digits: 4,
      lang: 7,
      mode: 'nonsense',
      future: { a: 1 },
    }),
  });
  const settings = loadSettings();
  assert.equal(settings.theme, 'light');
  assert.equal(settings.scale, 1);
  assert.equal(settings.anim, true);
  assert.equal(settings.volume, 35);
  assert.equal(settings.digits, 4);
  assert.equal(settings.lang, 'nl');
  assert.equal(settings.mode, 'nonsense');
  assert.deepEqual(settings.future, { a: 1 });
});

test('a stored maximum of decimals outside its choices gives way to the default', () => {
  for (const digits of [-3, 2.5, 7, 13, 1e9, 'auto', 0, 12]) {
    fakeStorage({ 'tl.settings': JSON.stringify({ digits }) });
    const kept = digits === 'auto' || [0, 12].includes(digits);
    assert.equal(loadSettings().digits, kept ? digits : 'auto', String(digits));
  }
});

test('unreadable or missing storage reads as the fallback; writes are dropped', (t) => {
  const warn = t.mock.method(console, 'warn', () => {});
  fakeStorage({ 'tl.ans': '3' }, { failReads: true, failWrites: true });
  assert.equal(store.get('ans', 0), 0);
  assert.doesNotThrow(() => store.set('ans', 5));
  assert.equal(warn.mock.callCount(), 1);
  delete globalThis.localStorage;
  assert.deepEqual(loadSettings(), { ...DEFAULTS });
  assert.equal(store.get('history', []).length, 0);
});

test('a failed write leaves the stored item as it was and is reported each time', (t) => {
  t.mock.method(console, 'warn', () => {});
  const reports = t.mock.method(store, 'onFailure', () => {});
  const data = fakeStorage({ 'tl.stats': '"1 2 3"' });
  globalThis.localStorage.setItem = () => {
    throw new Error('QuotaExceededError');
  };
  store.set('stats', '4 5 6');
  store.set('history', []);
  assert.equal(data.get('tl.stats'), '"1 2 3"');
  assert.equal(reports.mock.callCount(), 2);
});

test('items are JSON under "tl." plus their name', () => {
  const data = fakeStorage();
  store.set('finTab', 'loan');
  assert.equal(data.get('tl.finTab'), '"loan"');
  assert.equal(store.get('finTab', 'vat'), 'loan');
  assert.equal(store.get('stats', 'none'), 'none');
});

test('a stored "__proto__" key neither pollutes nor replaces the record', () => {
  fakeStorage({ 'tl.settings': '{"__proto__": {"polluted": true}, "constructor": 1}' });
  const settings = loadSettings();
  assert.equal(Object.getPrototypeOf(settings), Object.prototype);
  assert.equal(settings.polluted, undefined);
  assert.equal(settings.constructor, 1);
});
