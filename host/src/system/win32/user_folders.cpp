#include "system/user_folders.hpp"

#include "system/win32/known_folders.hpp"

#include <system_error>

namespace tallyra::system {

std::optional<std::filesystem::path> config_folder() {
    return win32::roaming_app_data();
}

// Kernel objects name themselves on Windows; the folder serves what else the
// session keeps, in the user's local (not roaming) data.
std::optional<std::filesystem::path> session_folder(std::string_view identifier) {
    const auto local = win32::local_app_data();
    if (!local) {
        return std::nullopt;
    }
    const std::filesystem::path folder = *local / identifier;
    std::error_code error;
    std::filesystem::create_directories(folder, error);
    if (error || !std::filesystem::is_directory(folder)) {
        return std::nullopt;
    }
    return folder;
}

} // namespace tallyra::system
