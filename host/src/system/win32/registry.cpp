#include "system/win32/registry.hpp"

#include "system/win32/error_text.hpp"

#include <algorithm>
#include <array>
#include <string_view>

namespace tallyra::win32 {

std::optional<std::string> read_short_text(HKEY root, const wchar_t* key, const wchar_t* value) {
    std::array<wchar_t, 16> buffer{}; // 32 bytes: 15 characters and the terminator
    DWORD size = sizeof(buffer);
    // Without RRF_NOEXPAND an expandable text would be expanded and pass as
    // plain text.
    if (RegGetValueW(root, key, value, RRF_RT_REG_SZ | RRF_NOEXPAND, nullptr, buffer.data(),
                     &size) != ERROR_SUCCESS) {
        return std::nullopt;
    }
    const auto end = std::find(buffer.begin(), buffer.end(), L'\0');
    return to_utf8(
        std::wstring_view(buffer.data(), static_cast<std::size_t>(end - buffer.begin())));
}

} // namespace tallyra::win32
