// The converter's stored state as storage may hold it, and the text a swap
// carries into the input.
import { before, test } from 'node:test';
import assert from 'node:assert/strict';
import * as Engine from '../../engine/index.js';
import { DEFAULTS } from '../../shell/settings.js';
import { parseNumber } from '../../shell/numbers.js';
import {
  CONV_DEFAULTS,
  checkUnits,
  pickCategory,
  readConvState,
} from '../../tools/convert/state.js';
import { carriedText } from '../../tools/convert/swap-text.js';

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
  ];
  for (const [stored, expected] of cases) {
    assert.deepEqual(readConvState(stored), expected, JSON.stringify(stored));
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

test('a swap carries the shown result, rewriting the exponent form as a power of ten', () => {
  const reader = (decimal) => (text) => parseNumber({ ...DEFAULTS, decimal }, text);
  const cases = [
    ['3,28083989501', ',', '3,28083989501', 3.28083989501],
    ['1.500', ',', '1.500', 1500],
    ['-8.968', ',', '-8.968', -8968],
    ['1,500', '.', '1,500', 1500],
    ['1,5e-7', ',', '1,5×10^-7', 1.5e-7],
    ['-2,25e+20', ',', '-2,25×10^20', -2.25e20],
    ['1.05700083402e-16', '.', '1.05700083402×10^-16', 1.05700083402e-16],
    ['1e+16', '.', '1×10^16', 1e16],
    ['—', ',', null],
    ['', ',', null],
    ['Infinity', '.', null],
  ];
  for (const [shown, decimal, text, value] of cases) {
    const read = reader(decimal);
    assert.equal(carriedText(shown, read), text, shown);
    if (text !== null) assert.equal(read(text), value, text);
  }
});
