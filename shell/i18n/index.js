// The strings of the page in Dutch (default and fallback) and English, and
// the binding of static elements to their keys. Bundled as the global I18n:
// I18n.set, I18n.t, I18n.apply and the read-only I18n.lang.
import { EN } from './en.js';
import { NL } from './nl.js';

const TABLES = { nl: NL, en: EN };

/** The current language code, "nl" or "en". */
export let lang = 'nl';

/** Makes l the current language; a code without a table falls back to Dutch. */
export function set(l) {
  lang = Object.hasOwn(TABLES, l) ? l : 'nl';
  if (globalThis.document) document.documentElement.lang = lang;
}

function lookup(table, key) {
  const text = Object.hasOwn(table, key) ? table[key] : '';
  return typeof text === 'string' ? text : '';
}

/** The text of key in the current language, else in Dutch, else the key. */
export function t(key) {
  return lookup(TABLES[lang], key) || lookup(NL, key) || String(key);
}

/** Fills every element inside root that names a key in its attributes. */
export function apply(root = globalThis.document) {
  if (!root?.querySelectorAll) return;
  for (const el of root.querySelectorAll('[data-i18n]')) {
    el.textContent = t(el.dataset.i18n);
  }
  for (const el of root.querySelectorAll('[data-i18n-title]')) {
    const text = t(el.dataset.i18nTitle);
    el.title = text;
    el.setAttribute('aria-label', text);
  }
  for (const el of root.querySelectorAll('[data-i18n-ph]')) {
    el.placeholder = t(el.dataset.i18nPh);
  }
}
