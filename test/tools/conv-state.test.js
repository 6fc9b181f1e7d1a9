// The converter's stored state as storage may hold it, the text a swap
// carries into the input, and the values there are none of.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import * as Engine from '../../engine/index.js';
import { DEFAULTS } from '../../shell/settings.js';
import { carriedText, parseNumber } from '../../shell/numbers.js';
import { baseValue, findCategory, findUnit } from '../../tools/convert/convert.js';
import {
  CONV_DEFAULTS,
  MAX_INPUT_CHARS,
  checkUnits,
  pickCategory,
  readConvState,
  storableState,
} from '../../tools/convert/state.js';

before(() => {
  globalThis.Engine = Engine;
});

test('a stored state is used field by field; anything else keeps the defaults', () => {
  const cases = [
    [null, CONV_DEFAULTS],
    ['length', CONV_DEFAULTS],
    [[1, 2], CONV_DEFAULTS],
    [42, CONV_DEFAULTS],
    [{}, CONV_DEFAULTS],
    [
      { cat: 'mass', from: 'kg', to: 'lb', input: '2,5' },
      { cat: 'mass', from: 'kg', to: 'lb', input: '2,5' },
    ],
    [{ input: '3*4' }, { ...CONV_DEFAULTS, input: '3*4' }],
    [
      { cat: 'nope', from: 'm', to: 'km' },
      { ...CONV_DEFAULTS, to: 'km' },
    ],
    [{ cat: '__proto__' }, CONV_DEFAULTS],
    [{ cat: ['mass'], from: 7, to: null, input: { a: 1 } }, CONV_DEFAULTS],
    [
      { input: '1'.repeat(MAX_INPUT_CHARS) },
      { ...CONV_DEFAULTS, input: '1'.repeat(MAX_INPUT_CHARS) },
    ],
    [{ input: 'e'.repeat(MAX_INPUT_CHARS + 1) }, CONV_DEFAULTS],
  ];
  for (const [stored, expected] of cases) {
    assert.deepEqual(readConvState(stored), expected, JSON.stringify(stored));
  }
});

test('an input too long to be a value is stored as none, the rest as it is', () => {
  const state = { cat: 'mass', from: 'kg', to: 'lb', input: '' };
  for (const [input, kept] of [
    ['2,5', '2,5'],
    ['9'.repeat(MAX_INPUT_CHARS), '9'.repeat(MAX_INPUT_CHARS)],
    ['9'.repeat(MAX_INPUT_CHARS + 1), ''],
    ['e'.repeat(1 << 20), ''],
  ]) {
    assert.deepEqual(storableState({ ...state, input }), { ...state, input: kept });
  }
});

test('units outside the category become its first and second unit', () => {
  const cases = [
    [{ cat: 'mass', from: 'm', to: 'ft' }, ['kg', 'g']],
    [{ cat: 'mass', from: 'lb', to: 'nope' }, ['lb', 'g']],
    [{ cat: 'temp', from: 'toString', to: '°F' }, ['°C', '°F']],
    [{ cat: 'fuel', from: 'L/100km', to: 'mpg' }, ['L/100km', 'mpg']],
  ];
  for (const [state, pair] of cases) {
    checkUnits(state);
    assert.deepEqual([state.from, state.to], pair, state.cat);
  }
});

test('picking a category takes its default pair and keeps the input', () => {
  const state = { cat: 'length', from: 'km', to: 'mi', input: '12,5' };
  pickCategory(state, 'data');
  assert.deepEqual(state, { cat: 'data', from: 'GB', to: 'MiB', input: '12,5' });
  pickCategory(state, 'nope');
  assert.equal(state.cat, 'data');
});

test('a swap carries the value itself: its text reads back as exactly that double', () => {
  const values = [
    3.280839895013123,
    1 / 3,
    0.1 + 0.2,
    1500,
    -8968.000000000002,
    1.05700083402e-25,
    -2.25e20,
    1e16,
    5e-324,
    1.7976931348623157e308,
    0,
  ];
  for (const decimal of [',', '.']) {
    const settings = { ...DEFAULTS, decimal };
    for (const value of values) {
      const text = carriedText(value, decimal);
      assert.equal(parseNumber(settings, text), value, `${value} as "${text}"`);
    }
  }
  for (const value of [Infinity, -Infinity, NaN]) assert.equal(carriedText(value, ','), '');
});

test('no value below absolute zero, none beyond the doubles', () => {
  const cases = [
    ['temp', 'K', 0, -273.15],
    ['temp', '°F', -459.67, (-459.67 - 32) * (5 / 9)],
    ['temp', 'K', -1, NaN],
    ['temp', '°C', -274, NaN],
    ['fuel', 'L/100km', 0, NaN],
    ['length', 'ly', 1e308, NaN],
  ];
  for (const [key, id, v, base] of cases) {
    const cat = findCategory(key);
    assert.equal(baseValue(cat, findUnit(cat, id), v), base, `${v} ${id}`);
  }
});
