// Redraw coalescing: any number of requests within one animation frame
// give one paint, in that frame. A request for the overlay alone (a hover)
// is folded into a full one made in the same frame.

/**
 * @param {(full: boolean) => void} paint
 * @returns {(overlayOnly?: boolean) => void} the request function
 */
export function createRedraw(paint) {
  let dirty = false;
  let full = false;
  let pending = false;
  const frame = () => {
    pending = false;
    if (!dirty) return;
    const wasFull = full;
    dirty = false;
    full = false;
    paint(wasFull);
  };
  return (overlayOnly = false) => {
    dirty = true;
    if (!overlayOnly) full = true;
    if (pending) return;
    pending = true;
    requestAnimationFrame(frame);
  };
}
