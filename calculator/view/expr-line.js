// Puts markup pieces into an element, replacing only what changed since the
// last time. The pieces go in chunks of 8, each an inline block of its own,
// so that the browser lays out a changed chunk and not the whole line: a
// keypress at the end of a long expression rebuilds one chunk, and the line
// itself holds a dozen boxes rather than hundreds of runs.
const CHUNK = 8;

/** @type {WeakMap<Element, {pieces: string[], nodes: number}>} what each element shows now */
const shown = new WeakMap();

function chunkHtml(pieces, from) {
  let html = '';
  for (let start = from; start < pieces.length; start += CHUNK) {
    html += `<span class="chunk">${pieces.slice(start, start + CHUNK).join('')}</span>`;
  }
  return html;
}

/** How many leading pieces two lists share. */
function sharedLength(a, b) {
  let same = 0;
  while (same < a.length && same < b.length && a[same] === b[same]) same++;
  return same;
}

/**
 * Makes the element show these pieces of markup, in order.
 * @param {Element} el
 * @param {string[]} pieces
 */
export function showPieces(el, pieces) {
  const last = shown.get(el);
  // Content changed by anyone else is replaced whole.
  const before = last && last.nodes === el.childNodes.length ? last.pieces : [];
  const same = sharedLength(pieces, before);
  if (same === pieces.length && same === before.length) return;
  const keep = Math.floor(same / CHUNK);
  if (keep === 0) el.textContent = '';
  else while (el.childNodes.length > keep) el.lastChild.remove();
  el.insertAdjacentHTML('beforeend', chunkHtml(pieces, keep * CHUNK));
  shown.set(el, { pieces, nodes: el.childNodes.length });
}
