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
    ['3,9', '.', NaN], // no group and no decimal mark: read as nothing, not as 39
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
    [2, Infinity, '—'],
    [2, NaN, '—'],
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
  // The maximum decimals are the calculator's: an amount keeps its cents.
  withSettings({ lang: 'nl', digits: 0 }, () => assert.equal(App.money(12.345), '12,35'));
});

// What the calculator writes reads back as the value it shows, whatever the
// settings: value → text → value.
test('round trip: every written number reads back as the value shown', () => {
  const values = [
    0,
    1500,
    -1500,
    1234567.891,
    -0.5,
    0.125,
    1 / 3,
    999.9995,
    0.001,
    -0.0004,
    1.5e-7,
    123456789012.345,
    1e15,
    1e16,
    -2.5e20,
    1e308,
    1.7976931348623157e308,
    -1.7976931348623157e308,
    5e-324,
  ];
  const digitChoices = ['auto', 0, 1, 2, 3, 4, 5, 6, 8, 10, 12];
  for (const decimal of [',', '.']) {
    for (const grouping of [true, false]) {
      for (const digits of digitChoices) {
        withSettings({ decimal, grouping, digits }, () => {
          for (const value of values) {
            const text = App.fmt(value);
            const back = App.num(text);
            const label = `${value} as "${text}" (${decimal} ${grouping} ${digits})`;
            assert.equal(App.fmt(back), text, label);
            const unit = typeof digits === 'number' ? 10 ** -digits : 0;
            const close = Math.abs(back - value) <= unit / 2 + Math.abs(value) * 1e-14;
            assert.ok(close || (back !== 0 && Math.abs(value) < unit), label);
          }
        });
      }
    }
  }
});

test('a value that is not 0 is never written as 0', () => {
  const cases = [
    [2, 0.001, '1e-3'],
    [2, -0.004, '-4e-3'],
    [0, 0.3, '3e-1'],
    [3, 0.00012345, '1,23e-4'],
    [2, 0, '0'],
  ];
  for (const [digits, value, text] of cases) {
    withSettings({ digits }, () => assert.equal(App.fmt(value), text, `${value} at ${digits}`));
  }
  withSettings({ digits: 2 }, () => {
    assert.equal(App.fmtPrecise(0.000001, { digits: 12 }), '0,000001');
    assert.equal(App.fmtPrecise(0.002), '0,002');
    assert.equal(App.fmtPrecise(Infinity), '—');
  });
});

test('pasted and typed text share one reader, numeral by numeral', () => {
  const cases = [
    ['1.500', ',', 1500],
    ['1.234.567', ',', 1234567],
    ['1.234.567+1', ',', 1234568],
    ['1.5+2,5', ',', 4],
    ['1,5e-7', ',', 1.5e-7],
    ['-2,5e+20', ',', -2.5e20],
    ['1.5e-7', '.', 1.5e-7],
    ['1,234,567.5', '.', 1234567.5],
    ['max(3,9)', '.', 9],
    ['3.280839895013123', '.', 3.280839895013123],
    ['1e400', '.', NaN],
    ['-0', ',', 0],
  ];
  for (const [text, decimal, value] of cases) {
    withSettings({ decimal }, () =>
      assert.equal(App.num(text), value, `${text} with "${decimal}"`),
    );
  }
});
