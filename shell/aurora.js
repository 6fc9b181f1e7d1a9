// The drifting glow behind the page. Each disc drifts by its own CSS
// animation (background.css), held paused there and stepped from here a few
// times a second instead of every frame: a 26-second cycle moves a disc about
// 15 pixels a second at most, so a step of a few pixels is too small to see,
// and a step repaints only the one disc's part of the window. The glow holds
// still while keys are pressed and rests with the window (activity.js). Its
// clock stops meanwhile, so it goes on from where it stood, without a jump.
import { App } from './app.js';
import { inUse, onWake, sincePress } from './activity.js';

const STEP_MS = 90; // one disc per step: each of the three about every 270 ms
const HOLD_AFTER_PRESS_MS = 600;

let clock = 0; // how much drift the glow has shown, in ms
let lastTick = 0;
let next = 0;
let timer = 0;

function discAnimations() {
  const discs = document.querySelectorAll('.aurora-disc');
  return [...discs].flatMap((disc) => disc.getAnimations?.() ?? []);
}

function schedule(ms) {
  clearTimeout(timer);
  timer = setTimeout(tick, ms);
}

function tick() {
  timer = 0;
  if (!inUse()) return; // resting: a wake starts it again
  const held = HOLD_AFTER_PRESS_MS - sincePress();
  if (held > 0) {
    schedule(held);
    return;
  }
  const animations = discAnimations();
  if (animations.length === 0) return; // animations off: nothing drifts
  const now = performance.now();
  clock += Math.min(now - lastTick, STEP_MS);
  lastTick = now;
  animations[next++ % animations.length].currentTime = clock;
  schedule(STEP_MS);
}

function resume() {
  if (!timer) schedule(0);
}

/** Start-up: the glow drifts while the window is in use. */
export function startGlow() {
  lastTick = performance.now();
  onWake(resume);
  // Switching animations on (or the theme) brings new disc animations.
  App.on('theme', resume);
  resume();
}
