// The mode drawer that slides in from the left, and its scrim.

function drawer() {
  return document.getElementById('drawer');
}

export function isDrawerOpen() {
  return drawer()?.classList.contains('on') ?? false;
}

function showDrawer(open) {
  const el = drawer();
  if (!el) return;
  el.classList.toggle('on', open);
  el.setAttribute('aria-hidden', String(!open));
  // Closed, the drawer takes neither focus nor clicks.
  el.inert = !open;
  document.getElementById('scrim')?.classList.toggle('on', open);
  document.getElementById('menuBtn')?.setAttribute('aria-expanded', String(open));
}

export function openDrawer() {
  showDrawer(true);
}

export function closeDrawer() {
  showDrawer(false);
}

export function toggleDrawer() {
  showDrawer(!isDrawerOpen());
}
