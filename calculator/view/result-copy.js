// Copying the result line: the copy button, a double click on the result
// and Ctrl+C.
import { context } from './view-context.js';

/** Copies the result line's text exactly as shown (also a preview or an error). */
export function copyResult() {
  const text = document.getElementById('result')?.textContent ?? '';
  if (text === '') return Promise.resolve(false);
  return context.copy(text);
}

export function wireResultCopy() {
  document.getElementById('copyBtn')?.addEventListener('click', () => copyResult());
  document.getElementById('result')?.addEventListener('dblclick', () => copyResult());
}
