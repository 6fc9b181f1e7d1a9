// The settings view's surface towards the rest of the shell (start-up, title
// bar, zoom, language). The view itself is built in its own module, which
// fills in these three.
import { syncPinButton } from './titlebar.js';

/** Wires the settings controls and builds the accent swatches. */
export function initSettings() {}

/** Shows the current settings in the controls and on the pin button. */
export function syncSettingsUI() {
  syncPinButton();
}

/** Rebuilds the maximum-decimals choices in the current language. */
export function fillDigitsChoices() {}
