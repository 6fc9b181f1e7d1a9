/*
 * Turns a request path into a page response. find_page_file tries the path and two names derived
 * from it by binary search over the path-sorted embedded files, and falls back to /index.html.
 * decode() then yields the bytes, and media_type picks the Content-Type from the file's extension.
 * respond_to flags text/html responses so the caller can attach the Content-Security-Policy.
 */
#include "assets/page_files.hpp"

#include <algorithm>
#include <array>
#include <string>
#include <utility>

namespace tallyra::assets {

namespace {

// lower_bound needs files sorted by path; the equality check after it rejects the next larger
// path.
const EmbeddedFile* find_exact(std::string_view path, std::span<const EmbeddedFile> files) {
    const auto found = std::lower_bound(
        files.begin(), files.end(), path,
        [](const EmbeddedFile& file, std::string_view key) { return file.path < key; });
    return found != files.end() && found->path == path ? &*found : nullptr;
}

constexpr std::string_view kIndex = "/index.html";

constexpr std::array<std::pair<std::string_view, std::string_view>, 10> kMediaTypes{{
    {".css", "text/css; charset=utf-8"},
    {".html", "text/html; charset=utf-8"},
    {".ico", "image/x-icon"},
    {".js", "text/javascript; charset=utf-8"},
    {".json", "application/json"},
    {".png", "image/png"},
    {".svg", "image/svg+xml"},
    {".txt", "text/plain; charset=utf-8"},
    {".woff2", "font/woff2"},
    {".wasm", "application/wasm"},
}};

} // namespace

const EmbeddedFile* find_page_file(std::string_view request_path,
                                   std::span<const EmbeddedFile> files) {
    const std::string path(request_path);
    // For "/about" the candidates are "/about", "/about.html" and "/about/index.html", in that
    // order; the first match wins.
    for (const std::string& candidate : {path, path + ".html", path + "/index.html"}) {
        if (const EmbeddedFile* file = find_exact(candidate, files)) {
            return file;
        }
    }
    return find_exact(kIndex, files);
}

std::string_view media_type(std::string_view path) {
    const auto slash = path.rfind('/');
    const auto dot = path.rfind('.');
    // The dot must come after the last slash, so "/v1.2/readme" has no extension and gets
    // application/octet-stream.
    if (dot != std::string_view::npos && (slash == std::string_view::npos || dot > slash)) {
        const std::string_view extension = path.substr(dot);
        for (const auto& [known, type] : kMediaTypes) {
            // The match is exact, so ".HTML" is not recognised.
            if (known == extension) {
                return type;
            }
        }
    }
    return "application/octet-stream";
}

std::optional<PageResponse> respond_to(std::string_view request_path) {
    const EmbeddedFile* file = find_page_file(request_path, embedded_page_files());
    if (file == nullptr) {
        return std::nullopt;
    }
    auto body = decode(*file);
    if (!body) {
        return std::nullopt;
    }
    const std::string_view type = media_type(file->path);
    return PageResponse{std::move(*body), type, type.starts_with("text/html")};
}

} // namespace tallyra::assets
