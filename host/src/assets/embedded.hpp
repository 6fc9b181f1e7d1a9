#pragma once
// What the build step compiles into the executable: the built page's files,
// the SHA-256 digests of the page scripts, and the injected bridge script.
// The Linux build stores the files Brotli-compressed (tools/embed.cpp), the
// Windows build as they are (tools/embed-stored.mjs); decode() matches.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

namespace tallyra::assets {

struct EmbeddedFile {
    std::string_view path;                    // "/index.html"
    std::span<const std::uint8_t> compressed; // as stored
    std::size_t size;                         // decoded
};

struct ScriptHash {
    std::string_view file;          // "app.js"
    std::string_view sha256_base64; // of the text with line feeds as line ends
};

// Sorted by path.
std::span<const EmbeddedFile> embedded_page_files();
// In the alphabetical order of the file names; only scripts that exist.
std::span<const ScriptHash> embedded_script_hashes();
std::string_view embedded_bridge_script();

} // namespace tallyra::assets
