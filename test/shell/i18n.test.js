import { test } from 'node:test';
import assert from 'node:assert/strict';
import { EN } from '../../shell/i18n/en.js';
import * as I18n from '../../shell/i18n/index.js';
import { NL } from '../../shell/i18n/nl.js';

const TABLES = { nl: NL, en: EN };

test('both languages hold the same 216 keys, all plain non-empty text', () => {
  const nl = Object.keys(TABLES.nl).sort();
  const en = Object.keys(TABLES.en).sort();
  assert.equal(nl.length, 216);
  assert.deepEqual(en, nl);
  for (const [lang, table] of Object.entries(TABLES)) {
    for (const [key, text] of Object.entries(table)) {
      assert.ok(typeof text === 'string' && text.trim() !== '', `${lang} ${key} is empty`);
      assert.doesNotMatch(text, /[<>]/, `${lang} ${key} holds markup`);
    }
  }
});

test('lookup follows the language, falls back to Dutch, then to the key', (t) => {
  t.after(() => I18n.set('nl'));
  const cases = [
    ['nl', 'mode.graph', 'Grafieken'],
    ['en', 'mode.graph', 'Graphing'],
    ['en', 'err.divzero', 'Cannot divide by zero'],
    ['nl', 'group.calc', 'Rekenmachine'],
    ['en', 'ys', 'years'],
    ['nl', 'ys', 'jaar'],
    ['en', 'graph.title', 'graph.title'],
    ['nl', 'err.empty', 'err.empty'],
    ['en', 'toString', 'toString'],
  ];
  for (const [lang, key, text] of cases) {
    I18n.set(lang);
    assert.equal(I18n.t(key), text, `${lang} ${key}`);
  }
});

test('an empty text in English shows the Dutch one', (t) => {
  const saved = TABLES.en.copy;
  t.after(() => {
    TABLES.en.copy = saved;
    I18n.set('nl');
  });
  TABLES.en.copy = '';
  I18n.set('en');
  assert.equal(I18n.t('copy'), 'Kopiëren');
});

test('a language without a table becomes Dutch', (t) => {
  t.after(() => I18n.set('nl'));
  for (const code of ['de', '', null, undefined, 'EN', 'constructor']) {
    I18n.set('en');
    I18n.set(code);
    assert.equal(I18n.lang, 'nl', String(code));
  }
});

test('the Dutch texts the table leaves to us are our own', () => {
  assert.equal(TABLES.nl['group.calc'], 'Rekenmachine');
  assert.match(TABLES.nl['about.text'], /^Een rekenmachine .*statistiek\.$/);
});
