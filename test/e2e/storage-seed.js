// Local storage as a test wants it when the page starts.

/**
 * Seeds local storage with raw item texts before the page's scripts run,
 * once per test: a reload later keeps what the page stored itself.
 */
export async function seedStorage(page, items) {
  await page.addInitScript((entries) => {
    if (sessionStorage.getItem('seeded')) return;
    sessionStorage.setItem('seeded', '1');
    for (const [key, text] of Object.entries(entries)) localStorage.setItem(key, text);
  }, items);
}
