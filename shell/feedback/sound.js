// Click sounds synthesized per press with Web Audio: a few short tones and a
// burst of filtered noise, all scheduled on the audio clock. No sound files.
import { cfg } from './config.js';
import { voiceOf } from './voices.js';

const CHORD_STAGGER = 0.035;
const ATTACK = 0.004;
const SILENT = 0.0001; // exponential ramps cannot reach zero
const RELEASE_TAIL = 0.02;
const BASE_PEAK = 0.6;
const CHORD_PEAK = 0.35;
const MASTER_LEVEL = 0.5;
const CLICK_SECONDS = 0.012;
const CLICK_BAND = { frequency: 3800, Q: 0.8 };
// A running context renders silence all the time it is not playing; some
// seconds after the last sound it sleeps, and the next sound wakes it.
const SLEEP_AFTER_MS = 3000;

/** @type {AudioContext | null | undefined} undefined until the first sound, null when unavailable */
let context;
let sleepTimer = 0;

function audioContext() {
  if (context !== undefined) return context;
  const Context = globalThis.AudioContext ?? globalThis.webkitAudioContext;
  try {
    context = Context ? new Context() : null;
  } catch {
    context = null; // no audio device or refused: the page stays silent
  }
  return context;
}

/** Plays the click sound of a kind (digit, op, fn, equals, clear, error, soft). */
export function play(kind) {
  if (!cfg.sound || !(cfg.volume > 0)) return;
  const ctx = audioContext();
  if (!ctx) return;
  try {
    if (ctx.state === 'suspended') Promise.resolve(ctx.resume()).catch(() => {});
    schedule(ctx, voiceOf(kind));
  } catch {
    // a context that refuses new nodes leaves the press silent, nothing more
  }
  sleepLater(ctx);
}

function sleepLater(ctx) {
  clearTimeout(sleepTimer);
  sleepTimer = setTimeout(() => {
    if (ctx.state === 'running') Promise.resolve(ctx.suspend()).catch(() => {});
  }, SLEEP_AFTER_MS);
}

function schedule(ctx, voice) {
  const t = ctx.currentTime;
  const master = ctx.createGain();
  master.gain.value = cfg.volume * MASTER_LEVEL;
  master.connect(ctx.destination);
  const tones = [voice.f, ...(voice.chord ?? [])];
  const oscillators = tones.map((frequency, i) => tone(ctx, master, voice, t, frequency, i));
  click(ctx, master, t, voice.n);
  // The last tone ends last; then the master has nothing left to carry.
  oscillators.at(-1).onended = () => master.disconnect();
}

function tone(ctx, master, voice, t, frequency, i) {
  const start = t + CHORD_STAGGER * i;
  const end = start + voice.d;
  const osc = ctx.createOscillator();
  osc.type = i === 0 ? 'triangle' : 'sine';
  osc.frequency.setValueAtTime(frequency, start);
  if (voice.slide) osc.frequency.exponentialRampToValueAtTime(frequency * voice.slide, t + voice.d);
  const gain = ctx.createGain();
  gain.gain.setValueAtTime(SILENT, start);
  gain.gain.exponentialRampToValueAtTime(i === 0 ? BASE_PEAK : CHORD_PEAK, start + ATTACK);
  gain.gain.exponentialRampToValueAtTime(SILENT, end);
  osc.connect(gain).connect(master);
  osc.start(start);
  osc.stop(end + RELEASE_TAIL);
  return osc;
}

// The mechanical tick: 12 ms of noise under a cubic decay, band-passed.
function click(ctx, master, t, level) {
  const length = Math.floor(ctx.sampleRate * CLICK_SECONDS);
  const buffer = ctx.createBuffer(1, length, ctx.sampleRate);
  const data = buffer.getChannelData(0);
  for (let i = 0; i < length; i++) data[i] = (Math.random() * 2 - 1) * (1 - i / length) ** 3;
  const source = ctx.createBufferSource();
  source.buffer = buffer;
  const band = ctx.createBiquadFilter();
  band.type = 'bandpass';
  band.frequency.value = CLICK_BAND.frequency;
  band.Q.value = CLICK_BAND.Q;
  const gain = ctx.createGain();
  gain.gain.value = level;
  source.connect(band).connect(gain).connect(master);
  source.start(t);
}
