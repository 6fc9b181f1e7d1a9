import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, withSettings } from './setup.js';
import { chartMax, gridValues, labelledIndices } from '../../tools/finance/area-chart.js';
import { rewriteSeparator } from '../../tools/finance/fields.js';
import * as fin from '../../tools/finance/math.js';
import { money, thousands } from '../../tools/finance/view.js';

// Amounts as the tiles show them with the Dutch defaults.
const euros = (v) => money(v);

test('VAT added to an amount and taken out of it', () => {
  const cases = [
    [100, 21, false, ['€ 100,00', '€ 21,00', '€ 121,00']],
    [100, 21, true, ['€ 82,64', '€ 17,36', '€ 100,00']],
    [100, 6, false, ['€ 100,00', '€ 6,00', '€ 106,00']],
    [50, 0, true, ['€ 50,00', '€ 0,00', '€ 50,00']],
    [100, 1e6, false, ['€ 100,00', '€ 1.000.000,00', '€ 1.000.100,00']],
    [1e308, 21, false, ['€ 1e+308', '—', '—']],
    [100, -100, true, ['—', '—', '—']],
  ];
  for (const [amount, rate, included, expected] of cases) {
    const v = fin.vat(amount, rate, included);
    assert.deepEqual([v.ex, v.vat, v.incl].map(euros), expected, `${amount} ${rate}% ${included}`);
  }
});

test('loan annuity, totals and the yearly chart', () => {
  const cases = [
    // principal, % per year, years → per month, total interest, total paid, chart points
    [250000, 3.9, 30, ['€ 1.179,17', '€ 174.501,38', '€ 424.501,38'], 31],
    [120000, 0, 10, ['€ 1.000,00', '€ 0,00', '€ 120.000,00'], 11],
    [10000, 12, 1, ['€ 888,49', '€ 661,85', '€ 10.661,85'], 2],
    [1000, 6, 0.5, ['€ 169,60', '€ 17,57', '€ 1.017,57'], 2],
    [250000, 3.9, 10000, ['€ 812,50', '€ 97.250.000,00', '€ 97.500.000,00'], 1001],
  ];
  for (const [p, rate, years, expected, points] of cases) {
    const loan = fin.loan(p, rate, years);
    const label = `${p} at ${rate}% for ${years} years`;
    assert.deepEqual([loan.pay, loan.totalInterest, loan.totalPaid].map(euros), expected, label);
    assert.equal(loan.balance.length, points, label);
    assert.equal(loan.labels.at(-1), String(Math.ceil(years)), label);
    assert.equal(loan.balance[0], p, label);
    assert.ok(loan.balance.at(-1) < 0.01, `${label}: paid off`);
    assert.ok(Math.abs(loan.interest.at(-1) - loan.totalInterest) < 0.01, `${label}: interest`);
  }
});

test('a loan at 0 % pays off in equal parts', () => {
  const loan = fin.loan(120000, 0, 10);
  assert.equal(loan.pay, 1000);
  assert.deepEqual(loan.balance.slice(0, 3), [120000, 108000, 96000]);
  assert.ok(loan.interest.every((v) => v === 0));
});

test('no loan without a positive amount, a term of at least a month and a rate', () => {
  const cases = [
    [0, 3.9, 30],
    [-5, 3.9, 30],
    [NaN, 3.9, 30],
    [250000, NaN, 30],
    [250000, 3.9, 0],
    [250000, 3.9, 0.04],
    [250000, 3.9, -1],
    [250000, 3.9, NaN],
    [250000, 3.9, Infinity],
  ];
  for (const [p, rate, years] of cases)
    assert.equal(fin.loan(p, rate, years), null, `${p} ${rate} ${years}`);
});

test('absurd loan terms are charted from the closed form with at most 1001 points', () => {
  const loan = fin.loan(250000, 3.9, 1e300);
  assert.equal(euros(loan.pay), '€ 812,50');
  assert.equal(loan.balance.length, 1001);
  assert.ok(loan.balance.every(Number.isFinite) && loan.interest.every(Number.isFinite));
  const free = fin.loan(250000, 0, 1e6);
  assert.equal(free.balance.length, 1001);
  assert.deepEqual([free.balance[0], free.balance.at(-1), free.interest.at(-1)], [250000, 0, 0]);
});

test('the loan chart of the start values: its grid and its labelled years', () => {
  const loan = fin.loan(250000, 3.9, 30);
  const max = chartMax([{ values: loan.balance }, { values: loan.interest }]);
  assert.deepEqual(gridValues(max).map(thousands), ['€0k', '€63k', '€125k', '€188k', '€250k']);
  assert.deepEqual(
    labelledIndices(loan.labels.length).map((i) => loan.labels[i]),
    ['0', '4', '8', '12', '16', '20', '24', '28'],
  );
  assert.equal(chartMax([{ values: [0, 0.5] }]), 1);
  assert.deepEqual(labelledIndices(1), [0]);
  assert.deepEqual(labelledIndices(8), [0, 1, 2, 3, 4, 5, 6, 7]);
  assert.deepEqual(labelledIndices(9), [0, 2, 4, 6, 8]);
});

test('savings with monthly deposits, interest added before each deposit', () => {
  const cases = [
    // start, deposit, % per year, years → final value, deposited, earned, chart points
    [5000, 200, 4, 20, ['€ 84.467,84', '€ 53.000,00', '€ 31.467,84'], 21],
    [1000, 0, 0, 5, ['€ 1.000,00', '€ 1.000,00', '€ 0,00'], 6],
    [0, 100, 12, 1, ['€ 1.268,25', '€ 1.200,00', '€ 68,25'], 2],
    [5000, 200, 4, 0, ['€ 5.000,00', '€ 5.000,00', '€ 0,00'], 1],
    [5000, 200, 4, -3, ['€ 5.000,00', '€ 5.000,00', '€ 0,00'], 1],
    [5000, 200, 4, 2.5, ['€ 11.824,16', '€ 11.000,00', '€ 824,16'], 4],
    [5000, 200, 4, 0.4, ['€ 6.090,58', '€ 6.000,00', '€ 90,58'], 2],
    [5000, 200, 4, 0.02, ['€ 5.000,00', '€ 5.000,00', '€ 0,00'], 1],
    [100, 0, 1e6, 100, ['—', '€ 100,00', '—'], 101],
  ];
  for (const [p, d, rate, years, expected, points] of cases) {
    const s = fin.savings(p, d, rate, years);
    const label = `${p} + ${d}/month at ${rate}% for ${years} years`;
    assert.deepEqual([s.value, s.deposited, s.earned].map(euros), expected, label);
    assert.equal(s.values.length, points, label);
  }
});

test('a savings term counts in months, as a loan does, up to 100 years and no further', () => {
  const half = fin.savings(5000, 200, 4, 2.5);
  assert.deepEqual(
    [half.labels, half.deposits],
    [
      ['0', '1', '2', '3'],
      [5000, 7400, 9800, 11000],
    ],
  );
  assert.equal(fin.savings(5000, 200, 4, 100).values.length, 101);
  for (const years of [100.1, 200, Infinity]) assert.equal(fin.savings(5000, 200, 4, years), null);
});

test('tiny loan rates neither cancel nor charge less than nothing', () => {
  const cases = [
    // % per year → per month, total interest
    [1e-9, '€ 694,44', '€ 0,00'],
    [1e-13, '€ 694,44', '€ 0,00'],
    [1e-300, '€ 694,44', '€ 0,00'],
    [0.001, '€ 694,55', '€ 37,61'],
  ];
  for (const [rate, pay, interest] of cases) {
    const loan = fin.loan(250000, rate, 30);
    assert.deepEqual([euros(loan.pay), euros(loan.totalInterest)], [pay, interest], `${rate}%`);
    assert.ok(loan.totalInterest >= 0 && loan.balance.every(Number.isFinite), `${rate}%`);
  }
});

test('discount and tip', () => {
  const discounts = [
    [79.95, 25, '€ 59,96', '€ 19,99'],
    [100, 0, '€ 100,00', '€ 0,00'],
    [100, 150, '€ -50,00', '€ 150,00'],
  ];
  for (const [price, pct, pay, save] of discounts) {
    const d = fin.discount(price, pct);
    assert.deepEqual([euros(d.pay), euros(d.save)], [pay, save], `${price} − ${pct}%`);
  }
  const tips = [
    [86.4, 10, 4, '€ 23,76', '€ 8,64', '€ 95,04'],
    [100, 15, 3, '€ 38,33', '€ 15,00', '€ 115,00'],
    [10, 0, 1, '€ 10,00', '€ 0,00', '€ 10,00'],
  ];
  for (const [bill, pct, people, each, tip, total] of tips) {
    const t = fin.tip(bill, pct, people);
    assert.deepEqual(
      [t.perPerson, t.tip, t.total].map(euros),
      [each, tip, total],
      `${bill} + ${pct}% / ${people}`,
    );
  }
});

test('the head count is the whole number at the start of the text, at least 1', () => {
  const cases = [
    ['4', 4],
    ['0', 1],
    ['', 1],
    ['-2', 1],
    ['2.9', 2],
    [' 3 friends', 3],
    ['abc', 1],
    [undefined, 1],
  ];
  for (const [text, n] of cases) assert.equal(fin.peopleCount(text), n, String(text));
});

test('money follows the number format; what cannot be shown is a dash', () => {
  withSettings({ lang: 'en' }, () => {
    assert.equal(money(1179.170510745203), '€ 1,179.17');
    assert.equal(thousands(187500), '€188k');
  });
  withSettings({ grouping: false }, () => assert.equal(money(424501.38), '€ 424501,38'));
  for (const v of [NaN, Infinity, -Infinity]) assert.equal(money(v), '—');
  assert.equal(App.dec, ',');
});

test('a field rewritten for the other separator reads as the same number', () => {
  const cases = [
    ['3,9', ',', '.', '3.9'],
    ['86,40', ',', '.', '86.40'],
    ['3.9', '.', ',', '3,9'],
    ['-0,5', ',', '.', '-0.5'],
    ['250000', ',', '.', '250000'],
    ['1.250,50', ',', '.', '1250.50'],
    ['1.250', ',', '.', '1250'],
    ['€ 1.250', ',', '.', '€ 1250'],
    ['1.5', ',', '.', '1.5'],
    ['250000*1,1', ',', '.', '250000*1.1'],
    ['1,250.50', '.', ',', '1250,50'],
    ['2^0.5', '.', ',', '2^0,5'],
    ['abc', '.', ',', 'abc'],
    ['3,9', ',', ',', '3,9'],
  ];
  for (const [text, from, to, expected] of cases) {
    const rewritten = rewriteSeparator(text, from, to);
    assert.equal(rewritten, expected, `${text} ${from}→${to}`);
    const read = (t, decimal) => {
      let v;
      withSettings({ decimal }, () => (v = App.num(t)));
      return v;
    };
    assert.deepEqual(read(rewritten, to), read(text, from), `${text} reads the same`);
  }
});
