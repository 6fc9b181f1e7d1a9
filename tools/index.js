// Entry of the tools script: publishes the shared canvas helpers on `App`
// and wires the tool views.
import { css, setupCanvas } from './canvas.js';
import { initConverter } from './convert/view.js';
import { initDate } from './date/view.js';
import { refreshFinance, wireFinance } from './finance/view.js';
import { refreshOn } from './refresh.js';
import { updateStats, wireStats } from './stats/view.js';

Object.assign(App, { setupCanvas, css });
initConverter();
initDate();
wireFinance();
refreshOn('finance', refreshFinance);
wireStats();
refreshOn('stats', updateStats);
