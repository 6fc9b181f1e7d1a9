#pragma once
// The user's folders as the shell resolves them.

#include <filesystem>
#include <optional>

namespace tallyra::win32 {

// FOLDERID_RoamingAppData: settings that follow the user (window.json).
std::optional<std::filesystem::path> roaming_app_data();
// FOLDERID_LocalAppData: data of this machine only (the web view's data).
std::optional<std::filesystem::path> local_app_data();

} // namespace tallyra::win32
