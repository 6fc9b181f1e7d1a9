// The soft light that follows the pointer over the page.
import { App } from './app.js';

export function installPointerLight() {
  const light = document.getElementById('cursorLight');
  if (!light) return;
  document.addEventListener(
    'pointermove',
    (event) => {
      if (!App.S.glow) return;
      light.style.setProperty('--x', `${event.clientX / App.cssZoom}px`);
      light.style.setProperty('--y', `${event.clientY / App.cssZoom}px`);
      light.classList.add('on');
    },
    { passive: true },
  );
  // Leaving the page: the pointer goes out towards no element at all.
  document.addEventListener('pointerout', (event) => {
    if (!event.relatedTarget) light.classList.remove('on');
  });
}
