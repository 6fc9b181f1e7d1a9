/*
 * Turns wide text and system error codes into UTF-8 for messages.
 */
#include "system/win32/error_text.hpp"

#include <string_view>

namespace tallyra::win32 {

std::string to_utf8(std::wstring_view text) {
    if (text.empty()) {
        return {};
    }
    const int length = static_cast<int>(text.size());
    // The first call, given no buffer, returns the byte count needed; the second fills a string of
    // exactly that size.
    const int size =
        WideCharToMultiByte(CP_UTF8, 0, text.data(), length, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<std::size_t>(size), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text.data(), length, out.data(), size, nullptr, nullptr);
    return out;
}

std::string error_text(DWORD code) {
    wchar_t* buffer = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&buffer), 0, nullptr);
    if (length == 0) {
        return "error " + std::to_string(code);
    }
    std::wstring_view text(buffer, length);
    // Trailing line breaks and periods are trimmed so the text fits inside a longer sentence:
    // "Access is denied.\r\n" becomes "Access is denied".
    while (!text.empty() && (text.back() == L'\n' || text.back() == L'\r' || text.back() == L'.')) {
        text.remove_suffix(1);
    }
    std::string out = to_utf8(text);
    // Freed only after conversion, since `text` still points into the buffer FormatMessageW
    // allocated.
    LocalFree(buffer);
    return out;
}

} // namespace tallyra::win32
