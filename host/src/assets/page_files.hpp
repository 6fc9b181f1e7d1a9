#pragma once
// Serving the embedded page: request-path look-up, media types, decoding.

#include "assets/embedded.hpp"

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallyra::assets {

// The path as given, then with ".html", then with "/index.html"; when none of
// these names a file, "/index.html". nullptr when even that is missing.
const EmbeddedFile* find_page_file(std::string_view request_path,
                                   std::span<const EmbeddedFile> files);

// The Content-Type of a file, from its name.
std::string_view media_type(std::string_view path);

// The file's bytes, or std::nullopt when the stored data is damaged.
std::optional<std::string> decode(const EmbeddedFile& file);

struct PageResponse {
    std::string body;
    std::string_view content_type;
    bool is_html = false; // carries the Content-Security-Policy
};

// The response to a request for `request_path` from the embedded files.
std::optional<PageResponse> respond_to(std::string_view request_path);

} // namespace tallyra::assets
