// Result tiles: one tile per item, label above value, a click copies the
// value. Used by the date, finance and statistics views.

const STAGGER_MS = 30;

/**
 * @typedef {{ label: string, value: string, hero?: boolean }} Tile
 */

/**
 * Replaces the container's content with one tile per item.
 * @param {HTMLElement} container
 * @param {Tile[]} items
 */
export function tiles(container, items) {
  const title = App.t('copy');
  container.classList.add('tile-grid');
  container.replaceChildren(
    ...items.map((item, i) => {
      const tile = document.createElement('button');
      tile.type = 'button';
      tile.className = item.hero ? 'tile hero' : 'tile';
      tile.title = title;
      tile.style.animationDelay = `${i * STAGGER_MS}ms`;
      const label = document.createElement('span');
      label.className = 'tile-label';
      label.textContent = item.label;
      const value = document.createElement('span');
      value.className = 'tile-value';
      value.textContent = item.value;
      // The space keeps label and value apart when the tile is read aloud.
      tile.append(label, ' ', value);
      tile.addEventListener('click', () => App.copy(item.value));
      return tile;
    }),
  );
}
