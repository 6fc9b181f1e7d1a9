// Result tiles: one tile per item, label above value, a click copies the
// value. Used by the date, finance and statistics views.
//
// Tiles already shown are updated in place: typing then changes only their
// texts, a tile with the keyboard focus keeps it, and only tiles that
// appear for the first time play the entrance animation.

const STAGGER_MS = 30;

/**
 * @typedef {{ label: string, value: string, hero?: boolean }} Tile
 */

/**
 * Shows one tile per item in the container.
 * @param {HTMLElement} container
 * @param {Tile[]} items
 */
export function tiles(container, items) {
  const title = App.t('copy');
  container.classList.add('tile-grid');
  const shown = [...container.children];
  if (!shown.every((child) => child.classList.contains('tile'))) container.replaceChildren();
  items.forEach((item, i) => {
    const tile = /** @type {HTMLElement} */ (container.children[i]) ?? newTile(container, i);
    fillTile(tile, item, title);
  });
  while (container.children.length > items.length) container.lastElementChild?.remove();
}

function newTile(container, index) {
  const tile = document.createElement('button');
  tile.type = 'button';
  tile.style.animationDelay = `${index * STAGGER_MS}ms`;
  const label = document.createElement('span');
  label.className = 'tile-label';
  const value = document.createElement('span');
  value.className = 'tile-value';
  // The space keeps label and value apart when the tile is read aloud.
  tile.append(label, ' ', value);
  tile.addEventListener('click', () => App.copy(value.textContent ?? ''));
  container.append(tile);
  return tile;
}

// Texts are set only when they differ, so an unchanged tile is not laid out
// again; classes are toggled one by one, as a ripple marks its tile too.
function fillTile(tile, item, title) {
  tile.classList.add('tile');
  tile.classList.toggle('hero', Boolean(item.hero));
  if (tile.title !== title) tile.title = title;
  const [label, value] = tile.querySelectorAll('span');
  if (label.textContent !== item.label) label.textContent = item.label;
  if (value.textContent !== item.value) value.textContent = item.value;
}
