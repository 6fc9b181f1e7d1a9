// The page's modes: the eight in shortcut order (Alt+1 … Alt+8), the settings
// view, and the three calculator modes that share one view.

export const MODE_ORDER = Object.freeze([
  'standard',
  'scientific',
  'programmer',
  'graph',
  'convert',
  'date',
  'finance',
  'stats',
]);

export const CALC_MODES = Object.freeze(['standard', 'scientific', 'programmer']);

export function isMode(mode) {
  return MODE_ORDER.includes(mode) || mode === 'settings';
}

export function isCalcMode(mode) {
  return CALC_MODES.includes(mode);
}

/** The id of the view element that shows a mode. */
export function viewId(mode) {
  return isCalcMode(mode) ? 'view-calc' : `view-${mode}`;
}
