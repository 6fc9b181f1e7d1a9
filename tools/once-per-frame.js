// Input that arrives faster than frames are drawn is answered once per frame.

/**
 * A handler that runs `work` in the next animation frame, once however
 * often it is called before that frame.
 * @param {() => void} work
 * @returns {() => void}
 */
export function oncePerFrame(work) {
  let pending = 0;
  return () => {
    pending ||= requestAnimationFrame(() => {
      pending = 0;
      work();
    });
  };
}
