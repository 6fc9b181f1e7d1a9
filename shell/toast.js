// The toast: a short message at the bottom of the window, hidden 1400 ms
// after the latest one; with an action it carries a button for it and stays
// 5 s.
const TOAST_MS = 1400;
const ACTION_TOAST_MS = 5000;

let toastTimer = 0;

// A hidden toast keeps its text for the fade but loses its button, so no
// invisible control stays in the tab order.
function hideToast(el) {
  el.classList.remove('on', 'has-action');
  el.querySelector('.toast-action')?.remove();
}

function actionButton(el, { label, run }) {
  const button = document.createElement('button');
  button.type = 'button';
  button.className = 'toast-action';
  button.textContent = label;
  button.addEventListener('click', () => {
    clearTimeout(toastTimer);
    hideToast(el);
    run();
  });
  return button;
}

/**
 * Shows a short message, with a button when an action ({ label, run }) is given.
 * @param {string} message
 * @param {{label: string, run: () => void}} [action]
 */
export function showToast(message, action) {
  const el = globalThis.document?.getElementById('toast');
  if (!el) return;
  el.replaceChildren(message);
  if (action) el.append(' ', actionButton(el, action));
  el.classList.toggle('has-action', Boolean(action));
  el.classList.add('on');
  clearTimeout(toastTimer);
  toastTimer = setTimeout(() => hideToast(el), action ? ACTION_TOAST_MS : TOAST_MS);
}
