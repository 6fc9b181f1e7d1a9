// The page's modes: the eight in shortcut order (Alt+1 … Alt+8), the settings
// view, and the three calculator modes that share one view.
import { isCalcMode } from '../calculator/index.js';

export { CALC_MODES, isCalcMode } from '../calculator/index.js';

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

export function isMode(mode) {
  return MODE_ORDER.includes(mode) || mode === 'settings';
}

/** The id of the view element that shows a mode. */
export function viewId(mode) {
  return isCalcMode(mode) ? 'view-calc' : `view-${mode}`;
}
