// Small writes to the page that the calculator's views share.

/**
 * Sets an element's text. Unchanged text is left alone: a redraw that
 * changes nothing costs nothing.
 */
export function setText(el, text) {
  if (el.textContent !== text) el.textContent = text;
}
