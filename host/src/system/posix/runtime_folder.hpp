#pragma once
// The user's runtime folder: where the single-instance guard and the exit
// event live, reachable by the same user only.

#include "shell/result.hpp"

#include <filesystem>
#include <optional>
#include <string>

namespace tallyra::posix {

// $XDG_RUNTIME_DIR, else (as GLib does) the user's cache folder:
// $XDG_CACHE_HOME, else ~/.cache. None when neither can be named.
std::optional<std::filesystem::path> user_runtime_base();

// `base`/`name`, created owner-only when missing. An error when it cannot be
// created, or when it is not a folder of this user that only this user can
// reach (a link, another owner, open to others): nothing is placed there then.
Result<std::filesystem::path> private_folder(const std::filesystem::path& base,
                                             const std::string& name);

} // namespace tallyra::posix
