import { test } from 'node:test';
import assert from 'node:assert/strict';
import { formatter } from './helpers.js';
import { formatPrecise } from '../../shell/numbers.js';
import { DEFAULTS } from '../../shell/settings.js';
import { gridValues, niceStep, tickLabel } from '../../graph/ticks.js';

test('niceStep picks 1, 2 or 5 times a power of ten, about 80 pixels apart', () => {
  const cases = [
    [50, 2, 0.4],
    [80, 1, 0.2],
    [40, 2, 0.4],
    [20, 5, 1],
    [10, 10, 2],
    [1e6, 0.0001, 0.00002],
    [0.001, 100000, 20000],
    [123456, 0.0005, 0.0001],
  ];
  for (const [scale, major, minor] of cases) {
    assert.deepEqual(niceStep(scale), { major, minor }, `scale ${scale}`);
  }
  for (let scale = 0.001; scale <= 1e6; scale *= 1.07) {
    const px = niceStep(scale).major * scale;
    assert.ok(px >= 45.7 && px <= 114.3, `scale ${scale}: ${px} px apart`);
  }
});

test('tick labels drop float noise and follow the number settings', () => {
  const dutch = formatter();
  const english = formatter({ lang: 'en' });
  const cases = [
    [dutch, 2, 2, '2'],
    [dutch, -0.4 * 3, 0.4, '-1,2'],
    [english, 0.30000000000000004, 0.1, '0.3'],
    [english, 3 * 0.0001, 0.0001, '0.0003'],
    [english, 1234567, 100000, '1234567'],
    [english, 1e300, 2, '1e+300'],
    [formatter({ lang: 'en', digits: 2 }), 0.125, 0.001, '0.13'],
  ];
  for (const [fmt, v, step, text] of cases) assert.equal(tickLabel(v, step, fmt), text, `${v}`);
});

test('tick labels keep their own precision: the maximum decimals never make one read 0', () => {
  const labels = (v) => formatPrecise({ ...DEFAULTS, digits: 2 }, v, { grouping: false });
  const texts = [0, 0.002, 0.004, 0.01].map((v) => tickLabel(v, 0.002, labels));
  assert.deepEqual(texts, ['0', '0,002', '0,004', '0,01']);
});

test('grid values are the multiples of the step inside the range', () => {
  assert.deepEqual(
    gridValues(-1, 1, 0.4).map((v) => Number(v.toFixed(9))),
    [-0.8, -0.4, 0, 0.4, 0.8],
  );
  assert.deepEqual(gridValues(-6, 6, 2), [-6, -4, -2, 0, 2, 4, 6]);
  assert.deepEqual(gridValues(0.1, 0.3, 1), []);
  // Where adding the step no longer changes the value, the count still ends.
  const far = gridValues(1e300 - 6, 1e300 + 6, 2);
  assert.ok(far.length <= 2000 && far.every((v) => v === 1e300));
  assert.deepEqual(gridValues(NaN, 1, 1), []);
});
