// The display's angle and notation chips: each shows its setting and
// switches it with a click (`angle`, `fe`).
import { context } from './view-context.js';
import { setText } from './set-text.js';
import { pressAction } from './press.js';

export function updateChips() {
  const angle = document.getElementById('angleChip');
  if (angle) {
    setText(angle, String(context.settings.angle).toUpperCase());
    angle.classList.toggle('on', context.settings.angle !== 'deg');
  }
  document.getElementById('feChip')?.classList.toggle('on', Boolean(context.settings.fe));
}

export function wireChips() {
  document.getElementById('angleChip')?.addEventListener('click', () => pressAction('angle'));
  document.getElementById('feChip')?.addEventListener('click', () => pressAction('fe'));
}
