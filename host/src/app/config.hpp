#pragma once
// Tallyra's identity, window, page and granted operations.

#include "app/commands.hpp"
#include "shell/config.hpp"

#include <string_view>

namespace tallyra {

inline constexpr std::string_view kMainWindowLabel = "main";

ShellConfig host_config();

// The maker's web address and the installer's language file, both set when
// the program is built.
CommandSettings command_settings();

// The 16 × 16 RGBA window icon.
std::span<const std::uint8_t> window_icon_rgba();
inline constexpr int kWindowIconSide = 16;

} // namespace tallyra
