// Copying text to the clipboard: only a success is told, with the soft
// sound once the clipboard took the text.

/**
 * @param {string} text
 * @param {() => void} announce tells the person, on success only
 * @returns {Promise<boolean>} whether the clipboard took the text
 */
export async function copyText(text, announce) {
  const playSound = Feedback.soundLater('soft');
  try {
    await navigator.clipboard.writeText(text);
  } catch (err) {
    console.warn('copy failed', err);
    return false;
  }
  announce();
  playSound();
  return true;
}
