// Trigonometry in the context's angle unit. Whole quarter turns in degrees
// and grads give exact results, so sin 180° is 0 and tan 45° is 1.
import { fail } from './errors.js';

const QUARTER_SINE = [0, 1, 0, -1];
const QUARTER_COSINE = [1, 0, -1, 0];

// Results this close to zero are the noise of an inexact π.
const NEAR_ZERO = 1e-15;

/** Units per quarter turn, or 0 for radians (any unknown unit). */
function quarterTurn(angle) {
  if (angle === 'deg') return 90;
  if (angle === 'grad') return 100;
  return 0;
}

function toRadians(x, angle) {
  if (angle === 'deg') return (x * Math.PI) / 180;
  if (angle === 'grad') return (x * Math.PI) / 200;
  return x;
}

function fromRadians(r, angle) {
  if (angle === 'deg') return (r * 180) / Math.PI;
  if (angle === 'grad') return (r * 200) / Math.PI;
  return r;
}

/** The quarter-turn index 0…3 when x is a whole number of quarter turns, else -1. */
function wholeQuarter(x, angle) {
  const unit = quarterTurn(angle);
  if (unit === 0) return -1;
  const q = x / unit;
  if (!Number.isInteger(q)) return -1;
  return ((q % 4) + 4) % 4;
}

function snap(v) {
  return Math.abs(v) < NEAR_ZERO ? 0 : v;
}

export function sin(x, angle) {
  const m = wholeQuarter(x, angle);
  return m >= 0 ? QUARTER_SINE[m] : snap(Math.sin(toRadians(x, angle)));
}

export function cos(x, angle) {
  const m = wholeQuarter(x, angle);
  return m >= 0 ? QUARTER_COSINE[m] : snap(Math.cos(toRadians(x, angle)));
}

export function tan(x, angle) {
  const m = wholeQuarter(x, angle);
  if (m < 0) return snap(Math.tan(toRadians(x, angle)));
  if (QUARTER_COSINE[m] === 0) fail('domain');
  return QUARTER_SINE[m] / QUARTER_COSINE[m];
}

export function asin(x, angle) {
  if (x < -1 || x > 1) fail('domain');
  return fromRadians(Math.asin(x), angle);
}

export function acos(x, angle) {
  if (x < -1 || x > 1) fail('domain');
  return fromRadians(Math.acos(x), angle);
}

export function atan(x, angle) {
  return fromRadians(Math.atan(x), angle);
}

export const sec = (x, angle) => 1 / cos(x, angle);
export const csc = (x, angle) => 1 / sin(x, angle);
export const cot = (x, angle) => 1 / tan(x, angle);
