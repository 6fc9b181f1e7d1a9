// Start-up wiring of the calculator's view: the context it takes from the
// application, the model's hooks (redraws, the mode shown, a memory toast),
// the controls of the display, the keypad, the programmer panel and the side
// lists, and the application's events it follows: texts and number formats
// redraw everything with numbers or words in it, a zoom refits the result.
import { useViewContext } from './view-context.js';
import { ui } from '../model/ui-hooks.js';
import { render, wireExpressionClicks } from './display.js';
import { wireChips } from './display-chips.js';
import { wireResultCopy } from './result-copy.js';
import { fitResult } from './result-fit.js';
import { wireCaretBlink } from './caret-blink.js';
import { renderHistory, wireHistoryList } from './history-list.js';
import { memoryToast, renderMemory, wireMemoryList } from './memory-list.js';
import { buildKeypad, wireKeypad } from './keypad.js';
import { renderProg, wireProgPanel } from './programmer-panel.js';
import { showCalcMode } from './calc-mode-view.js';
import { wireSendMenu } from './send-menu.js';

function redrawAll() {
  buildKeypad();
  render();
  renderHistory();
  renderMemory();
}

/** @param {import('./view-context.js').ViewContext} context */
export function wireCalculatorView(context) {
  useViewContext(context);
  Object.assign(ui, {
    render,
    rebuildKeypad: buildKeypad,
    renderProg,
    historyChanged: renderHistory,
    memoryChanged: renderMemory,
    modeChanged: showCalcMode,
    memoryToast,
  });
  wireKeypad();
  wireProgPanel();
  wireChips();
  wireResultCopy();
  wireExpressionClicks();
  wireCaretBlink();
  wireSendMenu();
  wireHistoryList();
  wireMemoryList();
  context.on('lang', redrawAll);
  context.on('format', redrawAll);
  context.on('zoom', () => fitResult());
  addEventListener('resize', () => fitResult());
}
