#pragma once
// Text values of the registry, read as the installer-language command needs.

#include <optional>
#include <string>
#include <windows.h>

namespace tallyra::win32 {

// The key and value the installer writes its language to.
inline constexpr const wchar_t* kInstallerKey = L"Software\\ORVO\\tallyra";
inline constexpr const wchar_t* kLanguageValue = L"Language";

// A plain text value (REG_SZ only) of at most 15 characters, from the
// program's own registry view, as UTF-8 (an unpaired surrogate becomes
// U+FFFD); nothing when the key or value is missing, of another type, too
// long or unreadable.
std::optional<std::string> read_short_text(HKEY root, const wchar_t* key, const wchar_t* value);

} // namespace tallyra::win32
