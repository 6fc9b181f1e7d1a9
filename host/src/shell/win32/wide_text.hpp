#pragma once
// UTF-8 text as the wide text of the Windows API, and back
// (system/win32/error_text.hpp has the other direction).

#include "system/win32/error_text.hpp"

#include <string>
#include <string_view>
#include <windows.h>

namespace tallyra::win32 {

inline std::wstring to_wide(std::string_view text) {
    if (text.empty()) {
        return {};
    }
    const int size = static_cast<int>(text.size());
    const int length = MultiByteToWideChar(CP_UTF8, 0, text.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text.data(), size, wide.data(), length);
    return wide;
}

// A string the web view allocated, taken over and freed.
inline std::string take_co_text(LPWSTR text) {
    std::string result = text != nullptr ? to_utf8(text) : std::string();
    CoTaskMemFree(text);
    return result;
}

} // namespace tallyra::win32
