// The change notifications of the page, each an ordered list of listeners:
// the mode shown, the theme, the language, the number format and the zoom.
// A failing listener is logged and the next one still runs.

const EVENTS = ['mode', 'theme', 'lang', 'format', 'zoom'];

export function createHooks() {
  return Object.fromEntries(EVENTS.map((name) => [name, []]));
}

export function on(hooks, event, listener) {
  if (!hooks[event]) throw new Error(`unknown event ${event}`);
  hooks[event].push(listener);
}

export function emit(hooks, event, argument) {
  for (const listener of hooks[event] ?? []) {
    try {
      listener(argument);
    } catch (err) {
      console.warn(`listener of "${event}" failed`, err);
    }
  }
}
