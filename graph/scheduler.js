// Redraw coalescing: any number of requests within one animation frame
// give one draw, in that frame.

/**
 * @param {() => void} draw
 * @returns {() => void} the request function
 */
export function createRedraw(draw) {
  let dirty = false;
  let pending = false;
  const frame = () => {
    pending = false;
    if (!dirty) return;
    dirty = false;
    draw();
  };
  return () => {
    dirty = true;
    if (pending) return;
    pending = true;
    requestAnimationFrame(frame);
  };
}
