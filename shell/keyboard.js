// The page's key-down handler: global shortcuts first (zoom, Alt+digit for a
// mode, Alt+C for the compact window), in every mode and in
// fields too; then the focus rules (the drawer keeps the focus while open, a
// focused control takes Enter and Space); then, outside fields and only in
// the calculator modes, the calculator's own keys.
import { App } from './app.js';
import { onCalcKey } from '../calculator/index.js';
import { toggleCompact } from './compact.js';
import { closeDrawer, isDrawerOpen, keepFocusInDrawer } from './drawer.js';
import { enterOnSwitch, isControlFocused, isTypingTarget } from './focus.js';
import { MODE_ORDER, isCalcMode } from './modes.js';
import { setMode } from './navigation.js';
import { zoomBy } from './zoom.js';

const ZOOM_KEYS = Object.freeze({ '+': 0.1, '=': 0.1, '-': -0.1, _: -0.1, 0: 0 });
const MODE_KEY = /^[1-8]$/;
const ACTIVATING_KEYS = ['Enter', ' '];

/** The global shortcuts; true when the key was one of them. */
function globalShortcut(event) {
  if (event.ctrlKey && Object.hasOwn(ZOOM_KEYS, event.key)) {
    event.preventDefault();
    zoomBy(ZOOM_KEYS[event.key]);
    return true;
  }
  if (event.altKey && !event.ctrlKey && MODE_KEY.test(event.key)) {
    event.preventDefault();
    setMode(MODE_ORDER[Number(event.key) - 1]);
    return true;
  }
  if (event.altKey && !event.ctrlKey && event.code === 'KeyC') {
    event.preventDefault();
    toggleCompact();
    return true;
  }
  if (event.key === 'Escape' && isDrawerOpen()) {
    closeDrawer();
    return true;
  }
  return false;
}

/** Enter or Space, without Ctrl or Alt, on a focused button, link, tab or switch. */
function activatesFocusedControl(event) {
  if (event.ctrlKey || event.altKey || !ACTIVATING_KEYS.includes(event.key)) return false;
  return isControlFocused();
}

export function onKey(event) {
  if (globalShortcut(event) || keepFocusInDrawer(event) || enterOnSwitch(event)) return;
  if (isTypingTarget(document.activeElement) || !isCalcMode(App.S.mode)) return;
  // the control's own default activates it
  if (activatesFocusedControl(event)) return;
  onCalcKey(event);
}
