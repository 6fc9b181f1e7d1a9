/*
 * Builds the window icon's pixels at compile time from a letter grid. Each letter maps to four
 * channel bytes, laid out row by row, and window_icon_rgba hands out a view of that constant
 * table, so nothing is computed or allocated at run time.
 */
#include "app/config.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <string_view>

namespace tallyra {

namespace {

// A small calculator: dark body, teal display, light keys, teal equals key.
constexpr std::array<std::string_view, kWindowIconSide> kRows = {
    "................", //
    "..bbbbbbbbbbbb..", //
    ".baaaaaaaaaaaab.", //
    ".baaaaaaaaaaaab.", //
    ".baaaaaaaaaaaab.", //
    ".bbbbbbbbbbbbbb.", //
    ".bkkkbkkkbaaaab.", //
    ".bkkkbkkkbaaaab.", //
    ".bbbbbbbbbbbbbb.", //
    ".bkkkbkkkbaaaab.", //
    ".bkkkbkkkbaaaab.", //
    ".bbbbbbbbbbbbbb.", //
    ".bkkkbkkkbaaaab.", //
    ".bkkkbkkkbaaaab.", //
    "..bbbbbbbbbbbb..", //
    "................", //
};

constexpr std::array<std::uint8_t, 4> colour(char key) {
    switch (key) {
    case 'b':
        return {0x1c, 0x26, 0x33, 0xff};
    case 'a':
        return {0x3d, 0xd6, 0xc6, 0xff};
    case 'k':
        return {0xd7, 0xde, 0xe8, 0xff};
    default:
        // A '.' or any unknown letter gives all four bytes zero.
        return {0, 0, 0, 0};
    }
}

// The pixel at row r, column c starts at byte (r * 16 + c) * 4, so row 1, column 2 starts at byte
// 72.
constexpr auto kPixels = [] {
    std::array<std::uint8_t, std::size_t{kWindowIconSide} * kWindowIconSide * 4> pixels{};
    std::size_t at = 0;
    for (const std::string_view row : kRows) {
        for (const char key : row) {
            for (const std::uint8_t channel : colour(key)) {
                // at() throws during constant evaluation, so a grid that overflows the table fails
                // the build.
                pixels.at(at++) = channel;
            }
        }
    }
    return pixels;
}();

static_assert(std::ranges::all_of(kRows, [](std::string_view row) {
    return row.size() == kWindowIconSide;
}));

} // namespace

std::span<const std::uint8_t> window_icon_rgba() {
    return kPixels;
}

} // namespace tallyra
