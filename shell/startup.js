// Start-up: brings the page up in a fixed order, then asks the host to show
// the window, which it created hidden.
import { App } from './app.js';
import { loadCalculator, wireCalculatorView } from '../calculator/index.js';
import { calculatorContext } from './calculator-context.js';
import { watchActivity } from './activity.js';
import { startGlow } from './aurora.js';
import { installCompact } from './compact.js';
import { applyFeedback, applyLang } from './language.js';
import { installPointerFocusRule } from './focus.js';
import { onKey } from './keyboard.js';
import { Native } from './native.js';
import { setMode } from './navigation.js';
import { installPointerLight } from './pointer-light.js';
import { initSettings } from './settings-view.js';
import { wireSidePanel } from './side-panel.js';
import { applyTheme } from './theme.js';
import { wireTitleBar } from './titlebar.js';
import { applyScale } from './zoom.js';

const VERSION = '2.5';

const RIPPLE_TARGETS =
  '.memrow button, .tb-btn, .tab, .chips button, .seg button, .btn, .tile, .hist-item, .drawer button';

// A frame that does not come within this wait is not waited for.
const FRAME_FALLBACK_MS = 50;

function attachRipples() {
  Feedback.attachRipple(document, RIPPLE_TARGETS);
}

function installKeyboard() {
  document.addEventListener('keydown', onKey);
  installPointerFocusRule();
}

function writeVersion() {
  for (const field of document.querySelectorAll('.version')) field.textContent = VERSION;
}

/** Maker links open the site through the host, or a new tab without one. */
function wireMakerLinks() {
  document.addEventListener('click', (event) => {
    const link = event.target.closest?.('.orvo-link');
    if (!link) return;
    event.preventDefault();
    Feedback.play('soft');
    if (Native.inHost()) Native.invoke('open_orvo');
    else globalThis.open(link.href, '_blank', 'noopener');
  });
}

/** The host's answer to `installer_language`, asked when start-up begins. */
let installerLanguage = Promise.resolve(null);

/**
 * Adopts a language chosen in the installer once per installer choice, so a
 * later choice in the settings holds until the installer reports another.
 */
async function adoptInstallerLanguage() {
  const answer = await installerLanguage;
  if (typeof answer !== 'string' || answer === '') return;
  if (answer === App.store.get('installLang', null)) return;
  App.store.set('installLang', answer);
  if (answer === App.S.lang) return;
  App.S.lang = answer;
  App.save();
  applyLang();
}

/**
 * Runs `callback` on the next animation frame, or at once while the page is
 * hidden: a hidden web view runs no frames, and the window the host created
 * hidden shows nothing until the page asks.
 */
function onNextFrameUnlessHidden(callback) {
  if (document.visibilityState === 'hidden') {
    callback();
    return;
  }
  let done = false;
  const once = () => {
    if (done) return;
    done = true;
    callback();
  };
  requestAnimationFrame(once);
  setTimeout(once, FRAME_FALLBACK_MS);
}

function showWindow() {
  document.documentElement.classList.remove('preload');
  Native.call('show').then(() => Native.call('set_focus'));
  App.emit('mode', App.S.mode);
}

const STEPS = [
  [
    'calculator',
    () => loadCalculator({ settings: App.S, save: () => App.save(), store: App.store }),
  ],
  ['language', () => I18n.set(App.S.lang)],
  ['zoom', applyScale],
  ['theme', applyTheme],
  ['feedback', applyFeedback],
  // the settings view: its controls and accent swatches
  ['settings view', initSettings],
  ['title bar and drawer', wireTitleBar],
  ['calculator view', () => wireCalculatorView(calculatorContext())],
  ['ripples', attachRipples],
  ['side panel', wireSidePanel],
  ['keyboard', installKeyboard],
  ['window settling', Native.watchSettling],
  ['pointer light', installPointerLight],
  ['activity', watchActivity],
  ['background glow', startGlow],
  ['texts', applyLang],
  ['mode', () => setMode(App.S.mode, { silent: true })],
  ['version', writeVersion],
  ['maker links', wireMakerLinks],
  ['keep on top', () => App.S.ontop && Native.call('set_always_on_top', { on: true })],
  ['compact window', installCompact],
  ['installer language', adoptInstallerLanguage],
  ['show window', () => onNextFrameUnlessHidden(showWindow)],
];

/** Runs once the document is parsed. A failing step is logged and skipped. */
export async function init() {
  // Asked first and taken in its turn: the answer is there by then, so the
  // window shows without waiting for a round trip to the host.
  installerLanguage = Native.invoke('installer_language');
  for (const [name, step] of STEPS) {
    try {
      await step();
    } catch (err) {
      console.warn(`start-up: ${name} failed`, err);
    }
  }
}
