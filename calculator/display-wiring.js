// Start-up wiring of the display and the side lists: their controls, and the
// view hooks through which the input model asks for a redraw.
import { view } from './view.js';
import { render, wireDisplayCard } from './display.js';
import { renderHistory, wireHistoryList } from './history-list.js';
import { renderMemory, wireMemoryList } from './memory-list.js';

export function wireDisplay() {
  view.render = render;
  view.historyChanged = renderHistory;
  view.memoryChanged = renderMemory;
  wireDisplayCard();
  wireHistoryList();
  wireMemoryList();
}
