#pragma once
// Small files (window.json) written so that a crash or a full disk never
// leaves a half-written file: written beside, flushed, then moved over.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::win32 {

// Creates the folder and its parents; false when any step fails, and then
// the old file, if any, is unchanged.
bool write_atomically(const std::filesystem::path& file, std::string_view text);

// The whole file, or nothing when it is missing, unreadable or larger than
// `limit` bytes.
std::optional<std::string> read_small_file(const std::filesystem::path& file, std::size_t limit);

} // namespace tallyra::win32
