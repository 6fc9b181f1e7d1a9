// Start-up wiring of the display and the side lists: their controls, and the
// hooks through which the input model asks for a redraw, a mode switch or a
// toast.
import { App } from '../../shell/app.js';
import { ui } from '../model/ui-hooks.js';
import { render, wireDisplayCard } from './display.js';
import { renderHistory, wireHistoryList } from './history-list.js';
import { renderMemory, wireMemoryList } from './memory-list.js';
import { wireSendMenu } from './send-menu.js';

export function wireDisplay() {
  ui.render = render;
  ui.historyChanged = renderHistory;
  ui.memoryChanged = renderMemory;
  ui.switchMode = (mode) => App.setMode(mode);
  ui.toast = (label, value) =>
    App.toast(value === undefined ? label : `${label} · ${App.fmt(value)}`);
  wireDisplayCard();
  wireSendMenu();
  wireHistoryList();
  wireMemoryList();
}
