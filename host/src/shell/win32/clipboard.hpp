#pragma once
// The desktop clipboard's text.

#include <optional>
#include <string>
#include <windows.h>

namespace tallyra::win32 {

// The clipboard's Unicode text as UTF-8 (Windows converts the other text
// forms to it); none when it holds no text or another program keeps it open.
std::optional<std::string> clipboard_text(HWND owner);

} // namespace tallyra::win32
