// The converter's unit table and arithmetic, checked against values worked
// out by hand from the units' definitions (not from the table's factors).
import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  findCategory,
  findUnit,
  fromBase,
  toBase,
  unitLabel,
} from '../../tools/convert/convert.js';
import { CATS, DEFAULT_PAIR } from '../../tools/convert/units.js';

function convert(catKey, fromId, toId, v) {
  const cat = findCategory(catKey);
  return fromBase(findUnit(cat, toId), toBase(findUnit(cat, fromId), v));
}

/** Equal to 12 significant digits, as the result line shows them. */
function close12(actual, expected, message) {
  if (!Number.isFinite(expected)) return assert.equal(actual, expected, message);
  assert.equal(Number(actual.toPrecision(12)), Number(expected.toPrecision(12)), message);
}

test('the table: 13 categories, 111 units, one base unit each, default pairs that exist', () => {
  assert.deepEqual(
    CATS.map((c) => c.key),
    Object.keys(DEFAULT_PAIR),
  );
  assert.equal(CATS.length, 13);
  assert.equal(
    CATS.reduce((n, c) => n + c.units.length, 0),
    111,
  );
  for (const cat of CATS) {
    const ids = cat.units.map((u) => u.id);
    assert.equal(new Set(ids).size, ids.length, `${cat.key}: unique ids`);
    assert.equal(cat.units.filter((u) => u.f === 1 && !u.off).length, 1, `${cat.key}: one base`);
    for (const id of DEFAULT_PAIR[cat.key]) assert.ok(findUnit(cat, id), `${cat.key}: ${id}`);
    for (const u of cat.units) assert.ok(u.nl && u.en, `${u.id}: both names`);
  }
  // Symbols with special characters use the exact code points.
  const codes = (key, i) => [...findCategory(key).units[i].id].map((ch) => ch.codePointAt(0));
  assert.deepEqual(codes('length', 4), [0xb5, 0x6d]);
  assert.deepEqual(codes('time', 2), [0xb5, 0x73]);
  assert.deepEqual(codes('temp', 0), [0xb0, 0x43]);
  assert.deepEqual(codes('area', 0), [0x6d, 0xb2]);
  assert.deepEqual(codes('volume', 4), [0x6d, 0xb3]);
  assert.deepEqual(codes('angle', 3), [0x2032]);
  assert.deepEqual(codes('angle', 4), [0x2033]);
  assert.match(findUnit(findCategory('energy'), 'm³gas').en, /\u2248/);
});

// [category, from, to, value, expected], worked out by hand.
const CONVERSIONS = [
  ['length', 'm', 'ft', 1, 1 / 0.3048],
  ['length', 'mi', 'km', 1, 1.609344],
  ['length', 'ft', 'in', 1, 12],
  ['length', 'NM', 'm', 2, 3704],
  ['length', 'ly', 'au', 1, 63241.0770843],
  ['mass', 'lb', 'g', 1, 453.59237],
  ['mass', 'st', 'lb', 1, 14],
  ['mass', 'lb', 'oz', 1, 16],
  ['mass', 'ons', 'ct', 1, 500],
  ['temp', '°C', '°F', 100, 212],
  ['temp', '°C', '°F', -40, -40],
  ['temp', '°C', 'K', 1, 274.15],
  ['temp', '°F', '°C', 98.6, 37],
  ['temp', 'K', '°F', 0, -459.67],
  ['area', 'mi²', 'ac', 1, 640],
  ['area', 'ha', 'a', 1, 100],
  ['area', 'ft²', 'in²', 1, 144],
  ['volume', 'gal', 'qt', 1, 4],
  ['volume', 'cup', 'floz', 1, 8],
  ['volume', 'tbsp', 'tsp', 1, 3],
  ['volume', 'm³', 'cL', 1, 100000],
  ['speed', 'km/h', 'm/s', 36, 10],
  ['speed', 'kn', 'km/h', 1, 1.852],
  ['speed', 'mph', 'ft/s', 15, 22],
  ['speed', 'c', 'km/h', 1, 1079252848.8],
  ['time', 'd', 'min', 1, 1440],
  ['time', 'yr', 'd', 1, 365.2425],
  ['time', 'eeuw', 'dec', 1, 10],
  ['time', 'wk', 'h', 1, 168],
  ['data', 'GB', 'MiB', 1, 953.674316406],
  ['data', 'TiB', 'GiB', 1, 1024],
  ['data', 'Gbit', 'MB', 1, 125],
  ['data', 'B', 'bit', 1, 8],
  ['energy', 'kWh', 'kcal', 1, 3600000 / 4184],
  ['energy', 'kJ', 'cal', 4.184, 1000],
  ['energy', 'Wh', 'J', 1, 3600],
  ['power', 'kW', 'pk', 1, 1000 / 735.49875],
  ['power', 'MW', 'kW', 1, 1000],
  ['pressure', 'bar', 'psi', 1, 14.503773773],
  ['pressure', 'atm', 'mbar', 1, 1013.25],
  ['pressure', 'atm', 'kPa', 1, 101.325],
  ['pressure', 'mmHg', 'Pa', 1, 133.322387415],
  ['angle', '°', 'rad', 180, Math.PI],
  ['angle', 'tr', '°', 1, 360],
  ['angle', '°', '\u2032', 1, 60],
  ['angle', '\u2032', '\u2033', 1, 60],
  ['angle', 'grad', '°', 100, 90],
  ['fuel', 'L/100km', 'km/L', 5, 20],
  ['fuel', 'L/100km', 'mpg', 5, 47.0429167143],
  ['fuel', 'km/L', 'L/100km', 10, 10],
  ['fuel', 'L/100km', 'km/L', 0, Infinity],
  ['fuel', 'L/100km', 'mpg', 0, Infinity],
  ['fuel', 'L/100km', 'mpgUK', 0, Infinity],
  ['fuel', 'km/L', 'L/100km', 0, Infinity],
];

test('conversions in every category, offsets and the reciprocal unit included', () => {
  for (const [cat, from, to, v, expected] of CONVERSIONS) {
    close12(convert(cat, from, to, v), expected, `${v} ${from} → ${to}`);
  }
  const covered = new Set(CONVERSIONS.map(([cat]) => cat));
  assert.equal(covered.size, CATS.length);
});

test('every unit converts to its base and back to the value it started from', () => {
  for (const cat of CATS) {
    for (const unit of cat.units) {
      for (const v of [1, -3.5, 1234.5678]) {
        close12(fromBase(unit, toBase(unit, v)), v, `${unit.id} ${v}`);
      }
    }
  }
});

test('a unit label is the name in the language, then the symbol', () => {
  const metre = findUnit(findCategory('length'), 'm');
  assert.equal(unitLabel(metre, 'en'), 'metre (m)');
  assert.equal(unitLabel(metre, 'nl'), 'meter (m)');
});
