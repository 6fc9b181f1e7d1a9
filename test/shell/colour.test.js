import { test } from 'node:test';
import assert from 'node:assert/strict';
import {
  accentTextColour,
  darkenForWhite,
  isHexColour,
  rgbText,
  secondaryAccent,
} from '../../shell/colour.js';

test('accent text colour in the light theme: palette, white and black', () => {
  const table = [
    ['#00B7FF', 5, '#007DAE'],
    ['#36D9FF', 7, '#207F95'],
    ['#A67CFF', 4, '#7A5BBB'],
    ['#31D0A1', 6, '#1F8365'],
    ['#FFAD5B', 7, '#956535'],
    ['#FF667D', 4, '#BB4B5C'],
    ['#FFFFFF', 11, '#6D6D6D'],
    ['#000000', 0, '#000000'],
    ['#00b7ff', 5, '#007DAE'],
  ];
  for (const [accent, steps, colour] of table) {
    assert.deepEqual(darkenForWhite(accent), { colour, steps }, accent);
    assert.equal(accentTextColour(accent, 'light'), colour, accent);
  }
});

test('the dark theme uses the accent unchanged, whatever its brightness', () => {
  for (const accent of ['#00B7FF', '#ffffff', '#0a0a0a']) {
    assert.equal(accentTextColour(accent, 'dark'), accent);
  }
});

test('accent channels and the secondary accent', () => {
  assert.equal(rgbText('#00B7FF'), '0, 183, 255');
  assert.equal(rgbText('#a67cff'), '166, 124, 255');
  assert.equal(secondaryAccent('#a67cff'), '#FF3D9A');
  assert.equal(secondaryAccent('#A67CFF'), '#FF3D9A');
  assert.equal(secondaryAccent('#00B7FF'), '#7C5CFF');
});

test('only "#" and six hexadecimal digits count as a colour', () => {
  for (const ok of ['#00B7FF', '#abcdef']) assert.ok(isHexColour(ok), ok);
  for (const bad of ['00B7FF', '#0BF', '#00B7FG', '#00B7FF ', 12, null, ['#00B7FF']]) {
    assert.ok(!isHexColour(bad), String(bad));
  }
});
