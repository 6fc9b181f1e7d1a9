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

// The whole file is read as raw bytes. A file that cannot be opened gives an empty string.
std::string bytes_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This is standard SHA-256, encoded as base64 with padding, which is the form a CSP hash source
// takes.
std::string sha256_base64(const std::string& text) {
    std::array<unsigned char, SHA256_DIGEST_LENGTH> digest{};
    SHA256(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest.data());
    // 32 digest bytes make 4 * 11 = 44 base64 characters, plus room for the NUL that
    // EVP_EncodeBlock writes after them.
    std::array<unsigned char, 4 * ((SHA256_DIGEST_LENGTH + 2) / 3) + 1> encoded{};
    EVP_EncodeBlock(encoded.data(), digest.data(), SHA256_DIGEST_LENGTH);
    // The string is built from that NUL-terminated buffer.
    return reinterpret_cast<const char*>(encoded.data());
}

TEST(ContentSecurityPolicy, ListsTheDirectivesThenOneHashPerScript) {
    // The hash values are taken verbatim and in the order given. The policy does not check them.
    const std::array<ScriptHash, 2> scripts{{{"app.js", "AAAA"}, {"engine.js", "BB+/="}}};
    EXPECT_EQ(content_security_policy(scripts),
              "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
              "object-src 'none'; base-uri 'none'; form-action 'none'; "
              "script-src 'self' 'sha256-AAAA' 'sha256-BB+/='");
    // With no scripts, script-src ends at 'self'.
    EXPECT_EQ(content_security_policy({}),
              "default-src 'self'; img-src 'self' data:; style-src 'self' 'unsafe-inline'; "
              "object-src 'none'; base-uri 'none'; form-action 'none'; script-src 'self'");
}

// The digests of the bytes served, which the script tags carry as their
// integrity, so the policy's hashes admit exactly those scripts.
TEST(ContentSecurityPolicy, HashesTheServedScriptsInAlphabeticalOrderAsTheirTagsDo) {
    // A digest known from the SHA-256 test vectors: "abc".
    ASSERT_EQ(sha256_base64("abc"), "ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=");
    // TALLYRA_PAGE_DIR comes from the build and names the folder of the built page.
    const std::string document = bytes_of(fs::path(TALLYRA_PAGE_DIR) / "index.html");
    std::string expected = "default-src 'self'; img-src 'self' data:; "
                           "style-src 'self' 'unsafe-inline'; object-src 'none'; "
                           "base-uri 'none'; form-action 'none'; script-src 'self'";
    int scripts = 0;
    // The names are listed in alphabetical order. Only files that exist add a hash, so the
    // expected policy keeps that order.
    for (const char* name :
         {"app.js", "engine.js", "feedback.js", "graph.js", "i18n.js", "tools.js"}) {
        const fs::path path = fs::path(TALLYRA_PAGE_DIR) / name;
        if (fs::exists(path)) {
            const std::string digest = sha256_base64(bytes_of(path));
            expected += " 'sha256-" + digest + "'";
            // The tag must appear exactly in this form, with src before integrity.
            EXPECT_NE(document.find(std::string("<script src=\"") + name +
                                    "\" integrity=\"sha256-" + digest + "\"></script>"),
                      std::string::npos)
                << name;
            ++scripts;
        }
    }
    EXPECT_EQ(page_content_security_policy(), expected);
    // The count of embedded hashes must equal the number of scripts found on disk.
    EXPECT_EQ(embedded_script_hashes().size(), static_cast<std::size_t>(scripts));
}

} // namespace
} // namespace tallyra::assets
