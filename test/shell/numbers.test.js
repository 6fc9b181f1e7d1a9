import { afterEach, before, test } from 'node:test';
import assert from 'node:assert/strict';
import * as Engine from '../../engine/index.js';
import { App } from '../../shell/app.js';
import { DEFAULTS } from '../../shell/settings.js';

before(() => {
  globalThis.Engine = Engine;
});

afterEach(() => {
  Object.assign(App.S, DEFAULTS);
});

function withSettings(settings, check) {
  Object.assign(App.S, DEFAULTS, settings);
  check();
}

test('separators follow the setting, or the language when automatic', () => {
  const cases = [
    [{ lang: 'nl' }, ',', '.'],
    [{ lang: 'en' }, '.', ','],
    [{ lang: 'de' }, ',', '.'],
    [{ lang: 'en', decimal: ',' }, ',', '.'],
    [{ lang: 'nl', decimal: '.' }, '.', ','],
    [{ lang: 'nl', decimal: ';' }, ',', '.'],
  ];
  for (const [settings, dec, grp] of cases) {
    withSettings(settings, () => assert.deepEqual([App.dec, App.grp], [dec, grp]));
  }
});

test('num reads numbers and short formulas with either separator', () => {
  const cases = [
    ['3,9', ',', 3.9],
    ['1.250,50', ',', 1250.5],
    ['250000*1,1', ',', 275000],
    ['1.250', ',', 1250],
    ['1.250.000', ',', 1250000],
    ['-8.968', ',', -8968],
    ['-1.250.000', ',', -1250000],
    ['1.5', ',', 1.5],
    ['1.25', ',', 1.25],
    ['10%', ',', 10],
    ['12,5%', ',', 12.5],
    ['€ 1.234,56', ',', 1234.56],
    ['  2 + 3 ', ',', 5],
    ['1,250.50', '.', 1250.5],
    ['3,9', '.', 39],
    ['$1,000', '.', 1000],
    ['2^10', '.', 1024],
    ['sqrt(16)', '.', 4],
    ['sin(90)', '.', 1],
  ];
  for (const [text, decimal, value] of cases) {
    withSettings({ decimal }, () =>
      assert.equal(App.num(text), value, `${text} with "${decimal}"`),
    );
  }
});

test('num gives NaN for what is no number', () => {
  for (const text of ['', '   ', '€%', 'banana', '1/0', '3+', '((', null, undefined]) {
    assert.ok(Number.isNaN(App.num(text)), String(text));
  }
});

test('fmt uses the separators and grouping of the settings', () => {
  const cases = [
    [{ lang: 'nl' }, 1234567.891, '1.234.567,891'],
    [{ lang: 'en' }, 1234567.891, '1,234,567.891'],
    [{ lang: 'nl', grouping: false }, 1234567.891, '1234567,891'],
    [{ lang: 'en', decimal: ',' }, -1234.5, '-1.234,5'],
    [{ lang: 'nl' }, 0.1 + 0.2, '0,3'],
    [{ lang: 'nl' }, 1e16, '1e+16'],
    [{ lang: 'nl' }, 123456789012345678901234567890n, '123456789012345678901234567890'],
    [{ lang: 'nl' }, -255n, '-255'],
  ];
  for (const [settings, value, text] of cases) {
    withSettings(settings, () => assert.equal(App.fmt(value), text, String(value)));
  }
});

test('fmt rounds to the maximum decimals, halves toward positive infinity', () => {
  const cases = [
    [2, 0.125, '0,13'],
    [2, -0.125, '-0,12'],
    [0, 2.5, '3'],
    [0, -2.5, '-2'],
    [3, Math.PI, '3,142'],
    [12, 1 / 3, '0,333333333333'],
    [2, 1e16 + 0.5, '1e+16'],
    [2, 123456789012345.67, '123.456.789.012.346'],
    [2, Infinity, 'Infinity'],
    ['auto', 0.125, '0,125'],
    [400, 0.125, '0,125'],
  ];
  for (const [digits, value, text] of cases) {
    withSettings({ digits }, () => assert.equal(App.fmt(value), text, `${value} at ${digits}`));
  }
});

test('fmt takes extra formatter options; money shows exactly two decimals', () => {
  withSettings({ lang: 'en' }, () => {
    assert.equal(App.fmt(1234567.891, { sci: true }), '1.234567891e+6');
    assert.equal(App.fmt(1234567.891, { grouping: false }), '1234567.891');
    assert.equal(App.fmt(1 / 3, { digits: 4 }), '0.3333');
    assert.equal(App.money(1234.5), '1,234.50');
    assert.equal(App.money(-0.004), '-0.00');
  });
  withSettings({ lang: 'nl', digits: 0 }, () => assert.equal(App.money(12.345), '12,00'));
});
