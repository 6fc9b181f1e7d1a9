// Numbers as the user sees and types them: separators, grouping and the
// maximum-decimals setting on the way out, short formulas on the way in.

/** The effective decimal separator for the settings. */
export function decimalSeparator(settings) {
  if (settings.decimal === ',' || settings.decimal === '.') return settings.decimal;
  // Any language without a table of its own is shown in Dutch.
  return settings.lang === 'en' ? '.' : ',';
}

export function groupSeparator(settings) {
  return decimalSeparator(settings) === ',' ? '.' : ',';
}

/** Display text for a double, or the plain digits of a programmer integer. */
export function formatNumber(settings, value, extra) {
  if (typeof value === 'bigint') return value.toString();
  let v = value;
  const digits = settings.digits;
  if (typeof digits === 'number' && Number.isFinite(v) && Math.abs(v) < 1e15) {
    const scale = 10 ** digits;
    const rounded = Math.round(v * scale) / scale;
    // A stored digits count far outside 0 … 12 must not turn numbers into NaN.
    if (Number.isFinite(rounded)) v = rounded;
  }
  return Engine.format(v, {
    decimal: decimalSeparator(settings),
    group: groupSeparator(settings),
    grouping: settings.grouping !== false,
    sci: false,
    ...extra,
  });
}

// A sign may lead, so a negative number shown grouped reads back as shown.
const GROUPED_WITH_DOTS = /^[-+]?\d{1,3}(\.\d{3})+$/;

/** A number or short formula typed into a field, NaN when it is none. */
export function parseNumber(settings, text) {
  if (text == null) return NaN;
  let s = String(text)
    .trim()
    .replace(/\s+/g, '')
    .replace(/[€$£%]/g, '');
  if (s === '') return NaN;
  if (decimalSeparator(settings) === ',') {
    if (s.includes(',')) s = s.replace(/\./g, '').replace(/,/g, '.');
    else if (GROUPED_WITH_DOTS.test(s)) s = s.replace(/\./g, '');
  } else {
    s = s.replace(/,/g, '');
  }
  try {
    return Engine.calc(s, { angle: 'deg', ans: 0 });
  } catch {
    return NaN;
  }
}
