#pragma once
// The language the package installer chose, from a system-wide text file
// that only the installer writes.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

// At most 15 UTF-16 code units, as the value the installer writes on other
// systems; one line end at the end is the file's, not the value's.
inline constexpr std::size_t kMaxLanguageUnits = 15;

// "nl" or "en" when the text, lower-cased, is exactly one of them; otherwise
// none. Nothing is trimmed.
std::optional<std::string> installer_language_in(std::string_view content);

// The same for the file's content; none when it is missing, not a regular
// file or unreadable.
std::optional<std::string> installer_language(const std::filesystem::path& file);

} // namespace tallyra
