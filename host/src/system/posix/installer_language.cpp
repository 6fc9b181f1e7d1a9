#include "system/installer_language.hpp"

#include "system/small_file.hpp"

namespace tallyra::system {

namespace {

// Longer files cannot hold 15 code units and a line end.
constexpr std::size_t kMaxFileSize = 64;

} // namespace

std::optional<std::string> installer_language_text(const std::filesystem::path& file) {
    return read_small_file(file, kMaxFileSize);
}

} // namespace tallyra::system
