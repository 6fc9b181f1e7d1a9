// The docked side panel: history and memory tabs and the clear button.
import { App } from './app.js';
import { act } from '../calculator/index.js';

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
  document.getElementById('historyCopy')?.classList.toggle('hidden', active !== 'history');
  document.getElementById('historySave')?.classList.toggle('hidden', active !== 'history');
  const clear = document.getElementById('sideClear');
  if (clear) {
    const key = `clear.${active}`;
    clear.dataset.i18nTitle = key;
    clear.title = App.t(key);
    clear.setAttribute('aria-label', clear.title);
  }
}

/**
 * Empties the active tab's list at once; the toast that says so offers to
 * undo it for a few seconds.
 */
function clearActiveList() {
  const tab = App.S.sideTab === 'memory' ? 'memory' : 'history';
  const outcome = act(`clearlist:${tab}`);
  Feedback.play('clear');
  if (outcome === 'unchanged') return;
  App.toast(App.t(`cleared.${tab}`), { label: App.t('undo'), run: () => act(`undoclear:${tab}`) });
}

export function wireSidePanel() {
  for (const button of document.querySelectorAll('#sidePanel [data-tab]')) {
    button.addEventListener('click', () => setSideTab(button.dataset.tab));
  }
  document.getElementById('sideClear')?.addEventListener('click', clearActiveList);
}
