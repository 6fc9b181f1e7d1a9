// The Windows build stores the page's files as they are
// (tools/embed-stored.mjs).

#include "assets/page_files.hpp"

namespace tallyra::assets {

std::optional<std::string> decode(const EmbeddedFile& file) {
    if (file.compressed.size() != file.size) {
        return std::nullopt;
    }
    return std::string(file.compressed.begin(), file.compressed.end());
}

} // namespace tallyra::assets
