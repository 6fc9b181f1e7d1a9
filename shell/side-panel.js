// The docked side panel: history and memory tabs and the clear button.
import { App } from './app.js';
import { clearHistory, clearMemory } from '../calculator/index.js';

const TABS = ['history', 'memory'];

export function setSideTab(tab) {
  const active = TABS.includes(tab) ? tab : 'history';
  App.S.sideTab = active;
  App.save();
  for (const button of document.querySelectorAll('#sidePanel [data-tab]')) {
    const on = button.dataset.tab === active;
    button.classList.toggle('active', on);
    button.setAttribute('aria-selected', String(on));
  }
  document.getElementById('historyList')?.classList.toggle('hidden', active !== 'history');
  document.getElementById('memoryList')?.classList.toggle('hidden', active !== 'memory');
  const clear = document.getElementById('sideClear');
  if (clear) {
    const key = `clear.${active}`;
    clear.dataset.i18nTitle = key;
    clear.title = App.t(key);
    clear.setAttribute('aria-label', clear.title);
  }
}

/** Empties the active tab's list at once; there is nothing to confirm. */
function clearActiveList() {
  if (App.S.sideTab === 'memory') clearMemory();
  else clearHistory();
  Feedback.play('clear');
}

export function wireSidePanel() {
  for (const button of document.querySelectorAll('#sidePanel [data-tab]')) {
    button.addEventListener('click', () => setSideTab(button.dataset.tab));
  }
  document.getElementById('sideClear')?.addEventListener('click', clearActiveList);
}
