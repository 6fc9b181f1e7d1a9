// Entry of the tools script: publishes the shared canvas helpers on `App`
// and wires the tool views.
import { css, setupCanvas } from './canvas.js';

Object.assign(App, { setupCanvas, css });
