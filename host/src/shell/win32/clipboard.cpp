/*
 * Reads the Unicode text under an open clipboard and converts it to UTF-8.
 */
#include "shell/win32/clipboard.hpp"

#include "system/win32/error_text.hpp"

#include <cwchar>

namespace tallyra::win32 {

std::optional<std::string> clipboard_text(HWND owner) {
    if (IsClipboardFormatAvailable(CF_UNICODETEXT) == FALSE || OpenClipboard(owner) == FALSE) {
        return std::nullopt;
    }
    std::optional<std::string> text;
    if (HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* wide = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The scan is bounded by the block's size, so text with no terminating null stops
            // there; for example, 20 bytes give at most 10 characters.
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            text = to_utf8(std::wstring_view(wide, wcsnlen(wide, capacity)));
            GlobalUnlock(data);
        }
    }
    // Closed after every successful open, also when the data or the lock failed.
    CloseClipboard();
    return text;
}

} // namespace tallyra::win32
