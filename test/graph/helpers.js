// What the plotter's unit tests share: the engine as the global the plotter
// reads, compiled functions and the application's number formatter.
import * as Engine from '../../engine/index.js';
import { formatNumber } from '../../shell/numbers.js';
import { DEFAULTS } from '../../shell/settings.js';

globalThis.Engine = Engine;

/** The evaluator of an expression in x, in radians. */
export const fn = (src) => Engine.compile(src, { angle: 'rad' });

/** App.fmt for the given settings (Dutch separators unless told otherwise). */
export const formatter =
  (settings = {}) =>
  (v, extra) =>
    formatNumber({ ...DEFAULTS, ...settings }, v, extra);

export const DEFAULT_VIEW = Object.freeze({ cx: 0, cy: 0, scale: 50 });
