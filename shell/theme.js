// Theme, accent and effect switches on the page root.
import { App } from './app.js';
import { accentTextColour, isHexColour, rgbText, secondaryAccent } from './colour.js';
import { Native } from './native.js';
import { DEFAULTS } from './settings.js';

const DARK_QUERY = '(prefers-color-scheme: dark)';
const REDUCED_MOTION_QUERY = '(prefers-reduced-motion: reduce)';

/** The accent colours offered as swatches, in their order. */
export const ACCENTS = Object.freeze([
  '#00B7FF',
  '#36D9FF',
  '#A67CFF',
  '#31D0A1',
  '#FFAD5B',
  '#FF667D',
]);

function followsSystem() {
  return App.S.theme !== 'dark' && App.S.theme !== 'light';
}

/** "dark" or "light": the setting, or the system's preference for "auto". */
export function resolvedTheme() {
  if (!followsSystem()) return App.S.theme;
  return globalThis.matchMedia?.(DARK_QUERY).matches ? 'dark' : 'light';
}

// A stored accent that is no colour would leave every tint unset.
function currentAccent() {
  return isHexColour(App.S.accent) ? App.S.accent : DEFAULTS.accent;
}

export function applyTheme() {
  const theme = resolvedTheme();
  const root = document.documentElement;
  const accent = currentAccent();
  root.dataset.theme = theme;
  App.accentText = accentTextColour(accent, theme);
  App.accentRgb = rgbText(accent);
  root.style.setProperty('--accent', accent);
  root.style.setProperty('--accent-rgb', App.accentRgb);
  root.style.setProperty('--accent-text', App.accentText);
  root.style.setProperty('--accent-2', secondaryAccent(accent));
  // A desktop asking for reduced motion gets what the animation switch gives.
  root.classList.toggle('no-anim', !App.S.anim || prefersReducedMotion());
  root.classList.toggle('ripple', Boolean(App.S.ripple));
  root.classList.toggle('glow', Boolean(App.S.glow));
  // The button shows the theme it switches to.
  document
    .querySelector('#themeBtn use')
    ?.setAttribute('href', theme === 'dark' ? '#i-sun' : '#i-moon');
  Native.call('set_theme', { theme });
  App.emit('theme', theme);
}

function prefersReducedMotion() {
  return Boolean(globalThis.matchMedia?.(REDUCED_MOTION_QUERY).matches);
}

/**
 * Follows the system's colour scheme while the theme is "auto", and its wish
 * for reduced motion.
 */
export function watchSystemTheme() {
  const query = globalThis.matchMedia?.(DARK_QUERY);
  query?.addEventListener?.('change', () => {
    if (followsSystem()) applyTheme();
  });
  globalThis.matchMedia?.(REDUCED_MOTION_QUERY).addEventListener?.('change', applyTheme);
}
