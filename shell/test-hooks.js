// The test build's door into the calculator: the record, the action
// dispatcher and the display's redraw as the global `CalcTest`. The page the
// host serves is built without it (`TEST_HOOKS` false drops the call and,
// with it, this module).
import { act, record, render } from '../calculator/index.js';

export function installTestHooks() {
  globalThis.CalcTest = { record, act, render };
}
