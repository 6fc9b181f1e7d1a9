#pragma once
// Where the package installer left the language it asked for: a system-wide
// file on Linux (written by the package's configuration), the registry on
// Windows. The value's rules are the app's (app/installer_language.hpp).

#include <filesystem>
#include <optional>
#include <string>

namespace tallyra::system {

// The raw text the installer stored, at most a few dozen bytes; none when it
// stored nothing or it cannot be read. `file` is where POSIX systems look;
// others read their own store.
std::optional<std::string> installer_language_text(const std::filesystem::path& file);

} // namespace tallyra::system
