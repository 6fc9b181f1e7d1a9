// The Linux build stores the page's files Brotli-compressed (tools/embed.cpp).

#include "assets/page_files.hpp"

#include <cstdint>

#include <brotli/decode.h>

namespace tallyra::assets {

// Decompresses into a buffer sized from the recorded decoded size; decoded_size goes in as the
// buffer's capacity and comes back as the number of bytes written.
std::optional<std::string> decode(const EmbeddedFile& file) {
    std::string bytes(file.size, '\0');
    std::size_t decoded_size = file.size;
    const auto result =
        BrotliDecoderDecompress(file.compressed.size(), file.compressed.data(), &decoded_size,
                                reinterpret_cast<std::uint8_t*>(bytes.data()));
    // A length other than the recorded one counts as damaged data, the same as a failed decode.
    if (result != BROTLI_DECODER_RESULT_SUCCESS || decoded_size != file.size) {
        return std::nullopt;
    }
    return bytes;
}

} // namespace tallyra::assets
