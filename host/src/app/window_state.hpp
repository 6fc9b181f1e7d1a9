#pragma once
// The stored window placement and its file, window.json.

#include <array>
#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

struct State {
    std::int32_t x = 0; // outer left edge, physical pixels
    std::int32_t y = 0; // outer top edge, physical pixels
    double width = 0;   // inner width, logical pixels
    double height = 0;  // inner height, logical pixels
    bool maximized = false;
    // Per monitor key: the last size remembered on that monitor after it was
    // fitted there, logical pixels.
    std::map<std::string, std::array<double, 2>> monitors;
    std::uint32_t v = 0; // format version; read but never used
    bool operator==(const State&) const = default;
};

inline constexpr std::uint32_t kStateVersion = 2;

// One line of compact JSON, members in the order x, y, width, height,
// maximized, monitors, v.
std::string state_text(const State& state);

// The record a file's text holds, or none when the text breaks the reading
// rules (not one JSON object or seven-value array; a missing, repeated or
// ill-typed member; x or y outside 32 bits).
std::optional<State> parse_state(std::string_view text);

// The record in the file, or none when it is missing, not a regular file,
// too large to be one, unreadable or invalid.
std::optional<State> read_placement_file(const std::filesystem::path& path);

// Writes the file whole, creating its folder when missing; failures are
// silent. The text goes to a temporary file that is flushed and then renamed
// over the old one, so an interrupted write never leaves a cut file.
void write_placement_file(const std::filesystem::path& path, const State& state) noexcept;

} // namespace tallyra
