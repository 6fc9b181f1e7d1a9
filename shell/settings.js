// The settings record and the local-storage items behind it. Every reader of
// a stored item tolerates a missing item, text that is not JSON and JSON of
// the wrong shape: the page always starts.

const PREFIX = 'tl.';

export const DEFAULTS = Object.freeze({
  theme: 'auto',
  accent: '#00B7FF',
  size: 'm',
  scale: 1,
  anim: true,
  ripple: true,
  glow: true,
  sound: true,
  volume: 35,
  grouping: true,
  decimal: 'auto',
  digits: 'auto',
  lang: 'nl',
  ontop: false,
  compact: false,
  compactW: 320,
  compactH: 480,
  mode: 'standard',
  angle: 'deg',
  fe: false,
  sideTab: 'history',
  base: 10,
  word: 'qword',
});

/** The choices of the maximum decimals besides "auto". */
export const DIGIT_CHOICES = Object.freeze([0, 1, 2, 3, 4, 5, 6, 8, 10, 12]);

function storage() {
  try {
    return globalThis.localStorage ?? null;
  } catch {
    return null; // access itself can throw when storage is disabled
  }
}

export const store = {
  /** The parsed item "tl." + name, or `fallback` when missing or unreadable. */
  get(name, fallback) {
    try {
      const text = storage()?.getItem(PREFIX + name);
      return text == null ? fallback : JSON.parse(text);
    } catch {
      return fallback;
    }
  },
  /**
   * Writes the item as JSON. A full or failing storage leaves the page as it
   * is and the stored item as it was, and calls `onFailure`.
   */
  set(name, value) {
    try {
      storage()?.setItem(PREFIX + name, JSON.stringify(value));
    } catch (err) {
      console.warn('storage write failed', name, err);
      store.onFailure();
    }
  },
  onFailure() {},
};

function isRecord(value) {
  return value !== null && typeof value === 'object' && !Array.isArray(value);
}

// A stored value of another type than its default would break the code that
// reads it, so it gives way to the default; values of the right type are kept
// as they are, and unknown keys are carried along. The maximum decimals are
// one of their choices: -3 or 2.5 would round to tens or to nothing sensible.
function fitsDefault(key, value) {
  if (key === 'digits') return value === 'auto' || DIGIT_CHOICES.includes(value);
  if (typeof DEFAULTS[key] === 'number') return Number.isFinite(value);
  return typeof value === typeof DEFAULTS[key];
}

/** The defaults overlaid by the stored record. */
export function loadSettings() {
  const stored = store.get('settings', null);
  const settings = { ...DEFAULTS };
  if (!isRecord(stored)) return settings;
  for (const [key, value] of Object.entries(stored)) {
    // "__proto__" would replace the record's prototype instead of adding a key.
    if (key === '__proto__') continue;
    if (!Object.hasOwn(DEFAULTS, key) || fitsDefault(key, value)) settings[key] = value;
  }
  return settings;
}
