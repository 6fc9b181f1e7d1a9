// Entry of the tools script: publishes the shared canvas helpers on `App`
// and wires the tool views.
import { css, setupCanvas } from './canvas.js';
import { initConverter } from './convert/view.js';
import { initDate } from './date/view.js';

Object.assign(App, { setupCanvas, css });
initConverter();
initDate();
