// The installer writes its language to the registry (HKLM
// "Software\ORVO\tallyra", "Language"); the file of POSIX systems plays no
// part.

#include "system/installer_language.hpp"

#include "system/win32/registry.hpp"

namespace tallyra::system {

std::optional<std::string> installer_language_text(const std::filesystem::path& /*file*/) {
    return win32::read_short_text(HKEY_LOCAL_MACHINE, win32::kInstallerKey, win32::kLanguageValue);
}

} // namespace tallyra::system
