// Settings of the button feedback, written by the settings view at start-up
// and whenever a feedback setting changes. Callers assign the fields, never
// the object: the published `Feedback.cfg` is read-only as a binding.

/** @type {{ sound: boolean, volume: number, ripple: boolean }} */
export const cfg = { sound: true, volume: 0.35, ripple: true };

/** The page's CSS zoom factor; the feedback bundle loads before `App` exists. */
export function cssZoom() {
  const zoom = globalThis.App?.cssZoom;
  return Number.isFinite(zoom) && zoom > 0 ? zoom : 1;
}
