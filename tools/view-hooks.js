// When a tool view redraws: on entering its mode, and while it is the
// current mode on a change of language, number format or theme, so names,
// separators and colours follow the settings.

/** The theme's colours are read after the new palette has landed. */
export const THEME_DELAY_MS = 30;

/**
 * Runs `refresh` whenever the view of `mode` needs it.
 * @param {string} mode
 * @param {() => void} refresh
 * @param {number} [themeDelay] wait after a theme change, in ms
 */
export function refreshView(mode, refresh, themeDelay = THEME_DELAY_MS) {
  const current = () => App.S.mode === mode;
  let timer = 0;
  App.on('mode', (next) => next === mode && refresh());
  App.on('lang', () => current() && refresh());
  App.on('format', () => current() && refresh());
  App.on('theme', () => {
    clearTimeout(timer);
    timer = setTimeout(() => current() && refresh(), themeDelay);
  });
}
