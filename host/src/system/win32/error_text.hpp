#pragma once
// The system's text for an error code, as UTF-8.

#include <string>
#include <string_view>
#include <windows.h>

namespace tallyra::win32 {

std::string error_text(DWORD code);

// Wide text (file names, registry values) as UTF-8; unpaired surrogates
// become U+FFFD.
std::string to_utf8(std::wstring_view text);

} // namespace tallyra::win32
