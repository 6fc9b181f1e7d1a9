// Keyboard focus rules of the page. A control pressed with the pointer does
// not keep the focus, so Enter and Space afterwards do what they do with
// nothing focused. A control reached with the keyboard is activated by Enter
// and Space, as buttons are.

// What Enter and Space activate: buttons and their kin, links, switches.
const CONTROL =
  'button, a[href], summary, [role="button"], [role="tab"], input[type="checkbox"], input[type="color"]';
// A colour picker keeps the focus: its dialog belongs to it while open. So
// does a tab of a list the arrow keys walk (one tab stop for the list): the
// arrows need the focus on the chosen tab.
const ARROW_WALKED_TAB = '[role="tablist"]:has(> [tabindex="-1"]) > [role="tab"]';
const PRESSABLE = `:is(${CONTROL}):not([type="color"], ${ARROW_WALKED_TAB})`;
const TEXT_INPUT =
  /^(?:text|search|number|email|tel|url|password|date|datetime-local|month|time|week)$/;

/** Fields that take typed text: the calculator leaves every key to them. */
export function isTypingTarget(el) {
  if (!(el instanceof HTMLElement)) return false;
  if (el instanceof HTMLInputElement) return TEXT_INPUT.test(el.type);
  return (
    el instanceof HTMLTextAreaElement || el instanceof HTMLSelectElement || el.isContentEditable
  );
}

/** A control that Enter and Space activate has the focus. */
export function isControlFocused() {
  const el = document.activeElement;
  return el instanceof HTMLElement && el.matches(CONTROL);
}

/**
 * Enter on a focused switch toggles it, as Space does; true when used.
 * @param {KeyboardEvent} event
 */
export function enterOnSwitch(event) {
  const el = document.activeElement;
  if (event.key !== 'Enter' || !(el instanceof HTMLInputElement) || el.type !== 'checkbox') {
    return false;
  }
  event.preventDefault();
  el.click();
  return true;
}

/** A pointer click leaves no focus on the control it pressed. */
export function installPointerFocusRule() {
  document.addEventListener(
    'click',
    (event) => {
      // detail counts pointer clicks; a click made by Enter or Space has none
      if (event.detail === 0) return;
      const el = document.activeElement;
      if (!(el instanceof HTMLElement) || !el.matches(PRESSABLE)) return;
      if (el.contains(/** @type {Node} */ (event.target))) el.blur();
    },
    true,
  );
}
