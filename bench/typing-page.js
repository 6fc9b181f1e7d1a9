// Injected into the page by the typing benchmark (the test build's script
// knob in WebKit, an init script in Chromium). For every key it notes, in
// wall-clock milliseconds: when the key event was made, when the page's
// first listener saw it, when the page's own handlers were done with it, when
// the next frame began, and the first task after that frame (its style,
// layout and paint done). Escape ends a round: the notes go to the console.
(() => {
  const now = () => performance.timeOrigin + performance.now();
  let notes = [];
  const tellLine = () => {
    const line = document.getElementById('expr')?.getBoundingClientRect();
    if (!line) return;
    const { left: x, top: y, width: w, height: h } = line;
    console.log(`TYPING_RECT ${JSON.stringify({ x, y, w, h })}`);
  };
  // Once started (the page lays itself out in the frame after load).
  addEventListener('load', () => setTimeout(tellLine, 1000));
  addEventListener(
    'keydown',
    (event) => {
      if (event.key === 'Escape') {
        tellLine();
        if (notes.length) console.log(`TYPING_NOTES ${JSON.stringify(notes)}`);
        notes = [];
        return;
      }
      const note = { made: performance.timeOrigin + event.timeStamp, seen: now() };
      notes.push(note);
      requestAnimationFrame(() => {
        note.frame = now();
        const channel = new MessageChannel();
        channel.port1.onmessage = () => {
          note.painted = now();
        };
        channel.port2.postMessage(0);
      });
    },
    true,
  );
  // Listeners on the window in the bubbling phase run after the document's.
  addEventListener('keydown', (event) => {
    if (event.key !== 'Escape' && notes.length) notes.at(-1).handled = now();
  });
})();
