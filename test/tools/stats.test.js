import { test } from 'node:test';
import assert from 'node:assert/strict';
import { App, withSettings } from './setup.js';
import { describe, modes, quantile } from '../../tools/stats/describe.js';
import { histogram } from '../../tools/stats/histogram.js';
import { parseList } from '../../tools/stats/parse.js';
import { SAMPLE, sampleText, storableText } from '../../tools/stats/view.js';

const ascending = (data) => Float64Array.from(data).sort();
const stats = (data) => describe(data, ascending(data));
// Ten significant digits as the tiles show them; a dash for no value.
const ten = (v) => (Number.isFinite(v) ? Number(v.toPrecision(10)) : '—');

test('parseList splits at blanks and semicolons, and at commas with the decimal point', () => {
  const cases = [
    [',', '1,5', [1.5]],
    ['.', '1,5', [1, 5]],
    [',', '1.500', [1500]],
    [',', '1.5', [1.5]],
    ['.', '1.5; 2\n3\t4', [1.5, 2, 3, 4]],
    [',', '  12,5 ;; 15\n\n', [12.5, 15]],
    [',', 'a 1 2', [1, 2]],
    [',', '2^10 3*4 1/0 sqrt(-1)', [1024, 12]],
    [',', '10% €5 $3', [10, 5, 3]],
    [',', '1e400 -1e400 5', [5]],
    [',', '', []],
    [',', ' \n ; ', []],
    ['.', '-3 -0 007', [-3, 0, 7]],
    [',', '1\u00a02\u20033\r\n4', [1, 2, 3, 4]],
  ];
  for (const [dec, text, expected] of cases) {
    withSettings({ decimal: dec }, () =>
      assert.deepEqual(parseList(text), expected, `${dec} ${text}`),
    );
  }
  withSettings({}, () => assert.ok(Object.is(parseList('-0')[0], 0), '-0 reads as 0'));
});

test('parseList reads every piece as App.num does', () => {
  const pieces = [
    '007',
    '-5',
    '0,5',
    '12,50',
    '123456789012345',
    '1234567890123456',
    '0,1234567890123456789',
    '99999999999999999999',
    '-0,000001',
    '1,',
    ',5',
    '-',
    '--5',
    '1,2,3',
    '5-',
  ];
  for (const dec of [',', '.']) {
    withSettings({ decimal: dec }, () => {
      for (const raw of pieces) {
        const piece = dec === ',' ? raw : raw.replaceAll(',', '.');
        const v = App.num(piece);
        assert.deepEqual(parseList(piece), Number.isFinite(v) ? [v] : [], `${dec} ${piece}`);
      }
    });
  }
});

test('the statistics of the example data', () => {
  const d = stats(SAMPLE);
  const shown = Object.fromEntries(
    Object.entries(d).map(([k, v]) => [k, Array.isArray(v) ? v : ten(v)]),
  );
  assert.deepEqual(shown, {
    n: 16,
    sum: 419,
    mean: 26.1875,
    median: 23.75,
    modes: [15, 22],
    min: 12.5,
    max: 44.5,
    range: 32,
    sd: 9.525185912,
    sdp: 9.222721602,
    variance: 90.72916667,
    q1: 20.375,
    q3: 31.625,
    geo: 24.57267631,
  });
});

test('the statistics of small edge sets', () => {
  const cases = [
    // data → [mean, median, q1, q3, min, max, range, s, σ, s², geometric mean, modes]
    [[5], [5, 5, 5, 5, 5, 5, 0, '—', 0, '—', 5, []]],
    [
      [3, 3, 3],
      [3, 3, 3, 3, 3, 3, 0, 0, 0, 0, 3, [3]],
    ],
    [
      [1, 2, 3, 4],
      [2.5, 2.5, 1.75, 3.25, 1, 4, 3, 1.290994449, 1.118033989, 1.666666667, 2.213363839, []],
    ],
    [
      [0, 4, 8],
      [4, 4, 2, 6, 0, 8, 8, 4, 3.265986324, 16, '—', []],
    ],
    [
      [-2, 2, 2],
      [0.6666666667, 2, 0, 2, -2, 2, 4, 2.309401077, 1.885618083, 5.333333333, '—', [2]],
    ],
    [
      [1e308, 1e308],
      [1e308, 1e308, 1e308, 1e308, 1e308, 1e308, 0, 0, 0, 0, 1e308, [1e308]],
    ],
    [
      [1e308, -1e308, 1e308],
      [
        3.333333333e307,
        1e308,
        0,
        1e308,
        -1e308,
        1e308,
        '—',
        1.154700538e308,
        9.428090416e307,
        '—',
        '—',
        [1e308],
      ],
    ],
  ];
  for (const [data, expected] of cases) {
    const d = stats(data);
    const got = [
      d.mean,
      d.median,
      d.q1,
      d.q3,
      d.min,
      d.max,
      d.range,
      d.sd,
      d.sdp,
      d.variance,
      d.geo,
    ]
      .map(ten)
      .concat([d.modes]);
    assert.deepEqual(got, expected, data.join(' '));
  }
});

test('the mode lists the most frequent values in order of first occurrence, at most four', () => {
  const cases = [
    [
      [22, 15, 15, 22],
      [22, 15],
    ],
    [[1, 2, 3], []],
    [[7], []],
    [[4, 1, 4, 1, 1], [1]],
    [
      [5, 5, 4, 4, 3, 3, 2, 2, 1, 1],
      [5, 4, 3, 2],
    ],
    [[0.1 + 0.2, 0.3, 0.3], [0.3]],
  ];
  for (const [data, expected] of cases)
    assert.deepEqual(modes(data, ascending(data)), expected, data.join(' '));
});

test('quantiles interpolate between order statistics (inclusive)', () => {
  const cases = [
    [[1, 2, 3, 4], 0.25, 1.75],
    [[1, 2, 3, 4], 0.5, 2.5],
    [[1, 2, 3, 4], 0.75, 3.25],
    [[1, 2, 3, 4], 0, 1],
    [[1, 2, 3, 4], 1, 4],
    [[10, 20], 0.25, 12.5],
    [[42], 0.75, 42],
    [[-1e308, 1e308], 0.5, 0],
    [[-1e308, 1e308], 0.25, -5e307],
  ];
  for (const [sorted, q, expected] of cases)
    assert.equal(quantile(sorted, q), expected, `${sorted} ${q}`);
});

test('equal values spread by exactly nothing; their mean is their value', () => {
  for (const data of [
    [0.1, 0.1, 0.1],
    [1 / 3, 1 / 3],
    Array(1000).fill(0.7),
    [-2.2e-300, -2.2e-300],
  ]) {
    const d = stats(data);
    assert.deepEqual(
      [d.mean, d.sd, d.sdp, d.variance],
      [data[0], 0, 0, 0],
      `${data[0]} × ${data.length}`,
    );
  }
  // Rounding of the first pass does not leave a spread in the mean either.
  assert.equal(stats([0.1, 0.2, 0.3]).mean, 0.2);
});

test('histogram bins: √n + 1 of them up to 24, the largest value in the last', () => {
  const cases = [
    [SAMPLE, 5, 6.4, [4, 5, 3, 2, 2]],
    [[5], 1, 0, [1]],
    [[3, 3, 3, 3, 3], 1, 0, [5]],
    [[1, 2], 3, 1 / 3, [1, 0, 1]],
  ];
  for (const [data, bins, width, counts] of cases) {
    const h = histogram(ascending(data));
    assert.equal(h.counts.length, bins, data.join(' '));
    assert.ok(Math.abs(h.width - width) < 1e-12, `${data.join(' ')}: width ${h.width}`);
    assert.deepEqual(h.counts, counts, data.join(' '));
  }
  const sizes = [
    [484, 23],
    [485, 24],
    [1e5, 24],
  ];
  for (const [n, bins] of sizes) {
    const h = histogram(ascending(Array.from({ length: n }, (_, i) => i)));
    assert.equal(h.counts.length, bins, `${n} values`);
    assert.equal(
      h.counts.reduce((a, b) => a + b),
      n,
      `${n} values all counted`,
    );
  }
  const wide = histogram(ascending([-1e308, 0, 1e308]));
  assert.deepEqual(wide.counts, [1, 1, 1]);
  assert.ok(Number.isFinite(wide.width));
});

test('the example text follows the decimal separator', () => {
  withSettings({}, () =>
    assert.equal(sampleText(), '12,5 15 15 18,5 21 22 22,5 22 25 27,5 30 31 33,5 38 41 44,5'),
  );
  withSettings({ lang: 'en' }, () => {
    assert.equal(sampleText().split(' ')[0], '12.5');
    assert.deepEqual(parseList(sampleText()), SAMPLE);
  });
});

test('a text too long for local storage is stored as none', () => {
  const fits = '1 '.repeat(500_000);
  assert.equal(storableText(fits), fits);
  assert.equal(storableText(`${fits}2`), '');
  assert.equal(storableText(''), '');
});
