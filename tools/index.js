// Entry of the tools script: publishes the shared canvas helpers on `App`
// and wires the tool views.
import { css, setupCanvas } from './canvas.js';
import { initConverter } from './convert/view.js';
import { initDate } from './date/view.js';
import { refreshFinance, initFinance } from './finance/view.js';
import { redrawOnResize } from './resize.js';
import { updateStats, initStats } from './stats/view.js';
import { refreshView } from './view-hooks.js';

Object.assign(App, { setupCanvas, css });
initConverter();
initDate();
initFinance();
initStats();
for (const [mode, refresh] of [
  ['finance', refreshFinance],
  ['stats', updateStats],
]) {
  refreshView(mode, refresh);
  redrawOnResize(mode, refresh);
}
