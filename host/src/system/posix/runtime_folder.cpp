/*
 * Finds the folder the user's runtime files go in and makes a private folder inside it.
 * $XDG_RUNTIME_DIR comes first, then $XDG_CACHE_HOME, then the home folder's .cache. Only absolute
 * values count: a relative or empty variable is passed over, so a path never depends on the
 * working directory.
 */
#include "system/posix/runtime_folder.hpp"

#include <cerrno>
#include <cstdlib>
#include <pwd.h>
#include <sys/stat.h>
#include <system_error>
#include <unistd.h>

namespace tallyra::posix {

namespace fs = std::filesystem;

namespace {

std::optional<fs::path> absolute_variable(const char* name) {
    const char* value = std::getenv(name); // NOLINT(concurrency-mt-unsafe): read-only use
    if (value == nullptr || value[0] != '/') {
        return std::nullopt;
    }
    return fs::path(value);
}

std::optional<fs::path> home_folder() {
    if (auto home = absolute_variable("HOME")) {
        return home;
    }
    // Without an absolute $HOME, the password database's entry for the effective user is asked,
    // under the same absolute-path rule.
    const passwd* user = getpwuid(geteuid()); // NOLINT(concurrency-mt-unsafe): before threads
    if (user == nullptr || user->pw_dir == nullptr || user->pw_dir[0] != '/') {
        return std::nullopt;
    }
    return fs::path(user->pw_dir);
}

} // namespace

std::optional<fs::path> user_runtime_base() {
    if (auto runtime = absolute_variable("XDG_RUNTIME_DIR")) {
        return runtime;
    }
    if (auto cache = absolute_variable("XDG_CACHE_HOME")) {
        return cache;
    }
    if (auto home = home_folder()) {
        return *home / ".cache";
    }
    return std::nullopt;
}

Result<fs::path> private_folder(const fs::path& base, const std::string& name) {
    const fs::path folder = base / name;
    std::error_code ignored;
    // A failure is ignored here; if the base is still missing, the mkdir below fails and reports
    // it.
    fs::create_directories(base, ignored);
    // EEXIST lets an existing folder through, but only as far as the checks below, which decide
    // whether it may be used.
    if (mkdir(folder.c_str(), S_IRWXU) != 0 && errno != EEXIST) {
        return Error{ErrorCode::failed, "cannot create " + folder.string() + ": " +
                                            std::generic_category().message(errno)};
    }
    // lstat, not stat, so a symbolic link in the folder's place fails the directory test instead
    // of being followed. The folder must also belong to the effective user and grant group and
    // others nothing.
    struct stat status {};
    if (lstat(folder.c_str(), &status) != 0 || !S_ISDIR(status.st_mode) ||
        status.st_uid != geteuid() || (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) {
        return Error{ErrorCode::failed, folder.string() + " is not a private folder of this user"};
    }
    return folder;
}

} // namespace tallyra::posix
