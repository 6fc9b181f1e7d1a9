// Result tiles: one tile per item, label above value, a click copies the
// value. A tile that stands for one number also has a small button that
// carries that number (not its text) into the calculator. Used by the date,
// finance and statistics views.
//
// Tiles already shown are updated in place: typing then changes only their
// texts, a tile with the keyboard focus keeps it, and only tiles that
// appear for the first time play the entrance animation.

const STAGGER_MS = 30;

/**
 * @typedef {{ label: string, value: string, hero?: boolean, number?: number }} Tile
 */

/** The number each cell's send button carries. */
const carried = new WeakMap();

/**
 * Shows one tile per item in the container.
 * @param {HTMLElement} container
 * @param {Tile[]} items
 */
export function tiles(container, items) {
  const titles = { copy: App.t('copy'), send: App.t('send.calc') };
  container.classList.add('tile-grid');
  const shown = [...container.children];
  if (!shown.every((child) => child.classList.contains('tile-cell'))) container.replaceChildren();
  items.forEach((item, i) => {
    const cell = /** @type {HTMLElement} */ (container.children[i]) ?? newCell(container, i);
    fillCell(cell, item, titles);
  });
  while (container.children.length > items.length) container.lastElementChild?.remove();
}

function newCell(container, index) {
  const cell = document.createElement('div');
  cell.className = 'tile-cell';
  cell.style.animationDelay = `${index * STAGGER_MS}ms`;
  const tile = document.createElement('button');
  tile.type = 'button';
  const label = document.createElement('span');
  label.className = 'tile-label';
  const value = document.createElement('span');
  value.className = 'tile-value';
  // The space keeps label and value apart when the tile is read aloud.
  tile.append(label, ' ', value);
  tile.addEventListener('click', () => App.copy(value.textContent ?? ''));
  const send = document.createElement('button');
  send.type = 'button';
  send.className = 'tile-send';
  send.innerHTML = '<svg class="ic" aria-hidden="true"><use href="#i-standard" /></svg>';
  send.addEventListener('click', () => App.carryToCalculator(carried.get(cell)));
  cell.append(tile, send);
  container.append(cell);
  return cell;
}

function setText(el, text) {
  if (el.textContent !== text) el.textContent = text;
}

function setAttr(el, name, text) {
  if (el.getAttribute(name) !== text) el.setAttribute(name, text);
}

// Texts are set only when they differ, so an unchanged tile is not laid out
// again; classes are toggled one by one, as a ripple marks its tile too.
function fillCell(cell, item, titles) {
  const [tile, send] = /** @type {HTMLElement[]} */ ([...cell.children]);
  const canSend = Number.isFinite(item.number);
  cell.classList.toggle('hero', Boolean(item.hero));
  cell.classList.toggle('can-send', canSend);
  tile.classList.add('tile');
  tile.classList.toggle('hero', Boolean(item.hero));
  setAttr(tile, 'title', titles.copy);
  const [label, value] = tile.querySelectorAll('span');
  setText(label, item.label);
  setText(value, item.value);
  send.classList.toggle('hidden', !canSend);
  if (canSend) carried.set(cell, item.number);
  else carried.delete(cell);
  setAttr(send, 'title', titles.send);
  setAttr(send, 'aria-label', `${titles.send}: ${item.label}`);
}
