/*
 * Resolves the settings folder from XDG_CONFIG_HOME or HOME, and the session folder as a private
 * folder under the runtime base.
 */
#include "system/user_folders.hpp"

#include "system/posix/runtime_folder.hpp"

#include <cstdlib>
#include <string>

namespace tallyra::system {

namespace fs = std::filesystem;

std::optional<fs::path> config_folder() {
    const char* config = std::getenv("XDG_CONFIG_HOME"); // NOLINT(concurrency-mt-unsafe)
    if (config != nullptr && config[0] == '/') {
        return fs::path(config);
    }
    const char* home = std::getenv("HOME"); // NOLINT(concurrency-mt-unsafe)
    if (home != nullptr && home[0] == '/') {
        return fs::path(home) / ".config";
    }
    return std::nullopt;
}

// Gives none both when no base can be named and when the private folder is refused; the error's
// text is dropped.
std::optional<fs::path> session_folder(std::string_view identifier) {
    const auto base = posix::user_runtime_base();
    if (!base) {
        return std::nullopt;
    }
    auto folder = posix::private_folder(*base, std::string(identifier));
    if (!folder.ok()) {
        return std::nullopt;
    }
    return folder.value();
}

} // namespace tallyra::system
