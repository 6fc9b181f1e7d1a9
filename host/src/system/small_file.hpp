#pragma once
// Small files (window.json, the installer's language file): read whole with a
// size limit, and written so that a crash or a full disk never leaves a cut
// file.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::system {

// Writes the file beside, flushes it to the disk and moves it over the old
// one, creating the folder and its parents; an empty folder in its place gives
// way, a link in its place is replaced, not followed. False when any step
// fails; the old file is then unchanged.
bool write_atomically(const std::filesystem::path& file, std::string_view text);

// The whole file, or none when it is missing, a link, not a regular file,
// unreadable or larger than `limit` bytes. Never blocks on a pipe.
std::optional<std::string> read_small_file(const std::filesystem::path& file, std::size_t limit);

} // namespace tallyra::system
