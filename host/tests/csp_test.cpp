// The Content-Security-Policy of the page, checked against SHA-256 digests
// computed here with OpenSSL (the build step uses GLib).

#include "assets/csp.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>

#include <openssl/evp.h>
#include <openssl/sha.h>

namespace tallyra::assets {
namespace {

namespace fs = std::filesystem;

std::string lf_text(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            continue;
        }
        out += text[i] == '\r' ? '\n' : text[i];
    }
    return out;
}

std::string sha256_base64(const std::string& text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> encoded{};
    EVP_EncodeBlock(encoded.data(), digest.data(), SHA256_DIGEST_LENGTH);
    return reinterpret_cast<const char*>(encoded.data());
}

TEST(ContentSecurityPolicy, ListsTheDirectivesThenOneHashPerScript) {
    const std::array<ScriptHash, 2> scripts{{{"app.js", "AAAA"}, {"engine.js", "BB+/="}}};
    EXPECT_EQ(content_security_policy(scripts),
              "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
              "script-src 'self' 'sha256-AAAA' 'sha256-BB+/='");
    EXPECT_EQ(content_security_policy({}),
              "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
              "script-src 'self'");
}

TEST(ContentSecurityPolicy, HashesThePageScriptsInAlphabeticalOrder) {
    std::string expected = "default-src 'self'; img-src 'self' data:; "
                           "style-src 'self' 'unsafe-inline'; script-src 'self'";
    int scripts = 0;
    for (const char* name :
         {"app.js", "engine.js", "feedback.js", "graph.js", "i18n.js", "tools.js"}) {
        const fs::path path = fs::path(TALLYRA_PAGE_DIR) / name;
        if (fs::exists(path)) {
            expected += " 'sha256-" + sha256_base64(lf_text(path)) + "'";
            ++scripts;
        }
    }
    EXPECT_EQ(page_content_security_policy(), expected);
    EXPECT_EQ(embedded_script_hashes().size(), static_cast<std::size_t>(scripts));
}

TEST(ContentSecurityPolicy, HashesScriptsWithLineFeedsAsLineEnds) {
    // A digest known from the SHA-256 test vectors: "abc".
    EXPECT_EQ(sha256_base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    EXPECT_EQ(lf_text(fs::path(TALLYRA_PAGE_DIR) / "no-such-file"), "");
}

} // namespace
} // namespace tallyra::assets
