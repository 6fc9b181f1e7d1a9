// The result's announcement to screen readers.
import { context } from './view-context.js';
import { markWord } from './exact-mark.js';

/**
 * Tells screen readers, politely and in the current language, what a
 * finished calculation or a failed equals shows; the previews while typing
 * stay unannounced.
 */
export function announce(shown) {
  const region = document.getElementById('announce');
  if (!region) return;
  if (shown.style === 'error') {
    region.textContent = shown.text;
    return;
  }
  const word = markWord(shown.mark);
  region.textContent = `${context.t('result')}: ${word ? `${word} ` : ''}${shown.text}`;
}
