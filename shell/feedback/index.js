// The button feedback, published as the global `Feedback`: click sounds,
// ripples, the pressed look of keyboard presses and the reveal light.
export { cfg } from './config.js';
export { VOICES } from './voices.js';
export { play, soundLater } from './presses.js';
export { ripple, press } from './ripple.js';
export { attachReveal, attachRipple } from './pointer.js';
