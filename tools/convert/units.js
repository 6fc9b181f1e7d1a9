// The converter's categories and units. A unit's factor `f` is the number of
// base units (the category's unit with factor 1) in one unit; an offset
// `off` is added before scaling. Litres per 100 km is the one unit that
// converts by a reciprocal (`inv100`).

/**
 * @typedef {object} Unit
 * @property {string} id the symbol, also the unit's key
 * @property {string} nl Dutch name
 * @property {string} en English name
 * @property {number} [f] base units per one unit
 * @property {number} [off] offset added before scaling, default 0
 * @property {boolean} [inv100] converts as 100 / v both ways
 *
 * @typedef {{ key: string, units: Unit[], min?: number }} Category
 * `min`: the lowest value there is, in the base unit (absolute zero).
 */

/** @returns {Unit} */
const u = (id, f, en, nl, off = 0) => ({ id, f, off, en, nl });

/** @type {readonly Category[]} */
export const CATS = Object.freeze([
  {
    key: 'length',
    units: [
      u('m', 1, 'metre', 'meter'),
      u('km', 1000, 'kilometre', 'kilometer'),
      u('cm', 0.01, 'centimetre', 'centimeter'),
      u('mm', 0.001, 'millimetre', 'millimeter'),
      u('\u00B5m', 1e-6, 'micrometre', 'micrometer'),
      u('nm', 1e-9, 'nanometre', 'nanometer'),
      u('mi', 1609.344, 'mile', 'mijl'),
      u('yd', 0.9144, 'yard', 'yard'),
      u('ft', 0.3048, 'foot', 'voet'),
      u('in', 0.0254, 'inch', 'inch'),
      u('NM', 1852, 'nautical mile', 'zeemijl'),
      u('ly', 9.4607304725808e15, 'light year', 'lichtjaar'),
      u('au', 1.495978707e11, 'astronomical unit', 'astronomische eenheid'),
    ],
  },
  {
    key: 'mass',
    units: [
      u('kg', 1, 'kilogram', 'kilogram'),
      u('g', 1e-3, 'gram', 'gram'),
      u('mg', 1e-6, 'milligram', 'milligram'),
      u('t', 1000, 'tonne', 'ton'),
      u('lb', 0.45359237, 'pound', 'pond (lb)'),
      u('oz', 0.028349523125, 'ounce', 'ounce'),
      u('st', 6.35029318, 'stone', 'stone'),
      u('ct', 2e-4, 'carat', 'karaat'),
      u('ons', 0.1, 'Dutch ons (100 g)', 'ons (100 g)'),
    ],
  },
  {
    key: 'temp',
    min: -273.15,
    units: [
      u('°C', 1, 'Celsius', 'graden Celsius'),
      u('°F', 5 / 9, 'Fahrenheit', 'graden Fahrenheit', -32),
      u('K', 1, 'kelvin', 'kelvin', -273.15),
    ],
  },
  {
    key: 'area',
    units: [
      u('m²', 1, 'square metre', 'vierkante meter'),
      u('km²', 1e6, 'square kilometre', 'vierkante kilometer'),
      u('ha', 1e4, 'hectare', 'hectare'),
      u('a', 100, 'are', 'are'),
      u('cm²', 1e-4, 'square centimetre', 'vierkante centimeter'),
      u('ft²', 0.09290304, 'square foot', 'vierkante voet'),
      u('in²', 6.4516e-4, 'square inch', 'vierkante inch'),
      u('ac', 4046.8564224, 'acre', 'acre'),
      u('mi²', 2589988.110336, 'square mile', 'vierkante mijl'),
    ],
  },
  {
    key: 'volume',
    units: [
      u('L', 1, 'litre', 'liter'),
      u('mL', 1e-3, 'millilitre', 'milliliter'),
      u('cL', 1e-2, 'centilitre', 'centiliter'),
      u('dL', 0.1, 'decilitre', 'deciliter'),
      u('m³', 1000, 'cubic metre', 'kubieke meter'),
      u('cm³', 1e-3, 'cubic centimetre', 'kubieke centimeter'),
      u('gal', 3.785411784, 'US gallon', 'gallon (VS)'),
      u('galUK', 4.54609, 'imperial gallon', 'gallon (VK)'),
      u('qt', 0.946352946, 'US quart', 'quart (VS)'),
      u('pt', 0.473176473, 'US pint', 'pint (VS)'),
      u('cup', 0.2365882365, 'US cup', 'kopje (VS)'),
      u('floz', 0.0295735295625, 'US fluid ounce', 'fluid ounce (VS)'),
      u('tbsp', 0.015, 'tablespoon', 'eetlepel'),
      u('tsp', 0.005, 'teaspoon', 'theelepel'),
    ],
  },
  {
    key: 'speed',
    units: [
      u('km/h', 1 / 3.6, 'kilometres per hour', 'kilometer per uur'),
      u('m/s', 1, 'metres per second', 'meter per seconde'),
      u('mph', 0.44704, 'miles per hour', 'mijl per uur'),
      u('kn', 1852 / 3600, 'knot', 'knoop'),
      u('ft/s', 0.3048, 'feet per second', 'voet per seconde'),
      u('Mach', 340.29, 'Mach', 'mach'),
      u('c', 299792458, 'speed of light', 'lichtsnelheid'),
    ],
  },
  {
    key: 'time',
    units: [
      u('s', 1, 'second', 'seconde'),
      u('ms', 1e-3, 'millisecond', 'milliseconde'),
      u('\u00B5s', 1e-6, 'microsecond', 'microseconde'),
      u('min', 60, 'minute', 'minuut'),
      u('h', 3600, 'hour', 'uur'),
      u('d', 86400, 'day', 'dag'),
      u('wk', 604800, 'week', 'week'),
      u('mo', 2629746, 'month (avg.)', 'maand (gem.)'),
      u('yr', 31556952, 'year (avg.)', 'jaar (gem.)'),
      u('dec', 315569520, 'decade', 'decennium'),
      u('eeuw', 3155695200, 'century', 'eeuw'),
    ],
  },
  {
    key: 'data',
    units: [
      u('B', 1, 'byte', 'byte'),
      u('bit', 0.125, 'bit', 'bit'),
      u('KB', 1e3, 'kilobyte', 'kilobyte'),
      u('MB', 1e6, 'megabyte', 'megabyte'),
      u('GB', 1e9, 'gigabyte', 'gigabyte'),
      u('TB', 1e12, 'terabyte', 'terabyte'),
      u('PB', 1e15, 'petabyte', 'petabyte'),
      u('KiB', 1024, 'kibibyte', 'kibibyte'),
      u('MiB', 1048576, 'mebibyte', 'mebibyte'),
      u('GiB', 1073741824, 'gibibyte', 'gibibyte'),
      u('TiB', 1099511627776, 'tebibyte', 'tebibyte'),
      u('Mbit', 125000, 'megabit', 'megabit'),
      u('Gbit', 125000000, 'gigabit', 'gigabit'),
    ],
  },
  {
    key: 'energy',
    units: [
      u('J', 1, 'joule', 'joule'),
      u('kJ', 1e3, 'kilojoule', 'kilojoule'),
      u('cal', 4.184, 'calorie', 'calorie'),
      u('kcal', 4184, 'kilocalorie', 'kilocalorie'),
      u('Wh', 3600, 'watt-hour', 'wattuur'),
      u('kWh', 3.6e6, 'kilowatt-hour', 'kilowattuur'),
      u('eV', 1.602176634e-19, 'electronvolt', 'elektronvolt'),
      u('BTU', 1055.05585262, 'BTU', 'BTU'),
      u('m³gas', 3.165e7, 'm³ natural gas (\u2248)', 'm³ aardgas (\u2248)'),
    ],
  },
  {
    key: 'power',
    units: [
      u('W', 1, 'watt', 'watt'),
      u('kW', 1e3, 'kilowatt', 'kilowatt'),
      u('MW', 1e6, 'megawatt', 'megawatt'),
      u('pk', 735.49875, 'metric horsepower', 'paardenkracht (pk)'),
      u('hp', 745.699872, 'horsepower', 'horsepower (VS)'),
      u('BTU/h', 0.29307107, 'BTU per hour', 'BTU per uur'),
    ],
  },
  {
    key: 'pressure',
    units: [
      u('Pa', 1, 'pascal', 'pascal'),
      u('kPa', 1e3, 'kilopascal', 'kilopascal'),
      u('bar', 1e5, 'bar', 'bar'),
      u('mbar', 100, 'millibar', 'millibar'),
      u('atm', 101325, 'atmosphere', 'atmosfeer'),
      u('psi', 6894.757293168, 'psi', 'psi'),
      u('mmHg', 133.322387415, 'mmHg', 'mm kwik'),
    ],
  },
  {
    key: 'angle',
    units: [
      u('°', Math.PI / 180, 'degrees', 'graden'),
      u('rad', 1, 'radians', 'radialen'),
      u('grad', Math.PI / 200, 'gradians', 'gon'),
      u('\u2032', Math.PI / 10800, 'arcminutes', 'boogminuten'),
      u('\u2033', Math.PI / 648000, 'arcseconds', 'boogseconden'),
      u('tr', 2 * Math.PI, 'turns', 'omwentelingen'),
    ],
  },
  {
    key: 'fuel',
    units: [
      u('km/L', 1, 'kilometres per litre', 'kilometer per liter'),
      {
        id: 'L/100km',
        inv100: true,
        en: 'litres per 100 km',
        nl: 'liter per 100 km',
      },
      u('mpg', 0.425143707, 'miles per gallon (US)', 'mijl per gallon (VS)'),
      u('mpgUK', 0.354006189, 'miles per gallon (UK)', 'mijl per gallon (VK)'),
    ],
  },
]);

/** The units shown first when a category is picked: [from, to]. */
export const DEFAULT_PAIR = Object.freeze({
  length: ['m', 'ft'],
  mass: ['kg', 'lb'],
  temp: ['°C', '°F'],
  area: ['m²', 'ft²'],
  volume: ['L', 'gal'],
  speed: ['km/h', 'mph'],
  time: ['h', 'min'],
  data: ['GB', 'MiB'],
  energy: ['kWh', 'kcal'],
  power: ['kW', 'pk'],
  pressure: ['bar', 'psi'],
  angle: ['°', 'rad'],
  fuel: ['L/100km', 'km/L'],
});
