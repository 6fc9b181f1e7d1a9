#pragma once
// The user's folders the program keeps its files in.

#include <filesystem>
#include <optional>
#include <string_view>

namespace tallyra::system {

// Where settings live (window.json): $XDG_CONFIG_HOME or ~/.config on POSIX,
// the roaming application data elsewhere; none when it cannot be resolved.
std::optional<std::filesystem::path> config_folder();

// The program's private folder of this session, `identifier` within the
// user's runtime folder, created reachable by this user only; the single
// instance guard and the exit event live there where the system has no named
// kernel objects. None when it cannot be made private.
std::optional<std::filesystem::path> session_folder(std::string_view identifier);

} // namespace tallyra::system
