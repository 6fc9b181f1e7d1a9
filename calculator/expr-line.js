// Puts markup pieces into an element, replacing only the pieces that changed
// since the last time: a keypress at the end of a long expression then
// creates a handful of nodes instead of the whole line, which keeps the
// browser's style and text work per keypress small. Each piece is followed
// by an empty comment that marks where it ends.
const MARK = '<!---->';

/** @type {WeakMap<Element, {pieces: string[], nodes: number}>} what each element shows now */
const shownPieces = new WeakMap();

function isMark(node) {
  return node.nodeType === Node.COMMENT_NODE;
}

/** Removes the last `count` pieces (each ends with its mark) from the element. */
function removeLastPieces(el, count) {
  let removed = 0;
  while (el.lastChild) {
    if (isMark(el.lastChild)) {
      if (removed === count) return;
      removed++;
    }
    el.lastChild.remove();
  }
}

/**
 * Makes the element show these pieces of markup, in order.
 * @param {Element} el
 * @param {string[]} pieces
 */
export function showPieces(el, pieces) {
  const last = shownPieces.get(el);
  // Content changed by anyone else is replaced whole.
  const shown = last && last.nodes === el.childNodes.length ? last.pieces : null;
  let same = 0;
  if (shown) {
    while (same < pieces.length && same < shown.length && pieces[same] === shown[same]) same++;
    if (same === pieces.length && same === shown.length) return;
    removeLastPieces(el, shown.length - same);
  } else {
    el.textContent = '';
  }
  const fresh = pieces.slice(same);
  if (fresh.length > 0) el.insertAdjacentHTML('beforeend', fresh.join(MARK) + MARK);
  shownPieces.set(el, { pieces, nodes: el.childNodes.length });
}
