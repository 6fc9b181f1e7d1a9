// Serving the embedded page: look-up rules, media types, and every embedded
// file decoding back to the exact bytes of the built page.

#include "assets/page_files.hpp"

#include <array>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <string>

namespace tallyra::assets {
namespace {

namespace fs = std::filesystem;

// Binary mode keeps the bytes as they are on disk, so line ends are compared unchanged.
std::string read_file(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Sorted by path, as the build step writes them; the contents play no part.
constexpr std::array<EmbeddedFile, 5> kFiles{{
    {"/about.html", {}, 0},
    {"/index.html", {}, 0},
    {"/style.css", {}, 0},
    {"/tools/index.html", {}, 0},
    {"/tools/units.html", {}, 0},
}};

// Each pair is a request and the file served. An exact path wins, then the path plus .html, then
// the path plus /index.html. Anything else, including wrong case, a trailing slash or any '..',
// falls back to /index.html instead of failing.
TEST(PageLookup, TriesThePathThenHtmlThenIndexThenTheDocument) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/index.html", "/index.html"},
        {"/", "/index.html"},
        {"", "/index.html"},
        {"/style.css", "/style.css"},
        {"/about", "/about.html"},
        {"/tools", "/tools/index.html"},
        {"/tools/units", "/tools/units.html"},
        {"/missing.js", "/index.html"},
        {"/STYLE.CSS", "/index.html"},
        {"/style.css/", "/index.html"},
        {"/../../etc/passwd", "/index.html"},
        {"/tools/../style.css", "/index.html"},
    };
    for (const auto& [request, served] : cases) {
        const EmbeddedFile* file = find_page_file(request, kFiles);
        ASSERT_NE(file, nullptr) << request;
        EXPECT_EQ(file->path, served) << request;
    }
}

// Without /index.html the fallback has nothing to return, so an unknown path gives null while an
// exact match still works.
TEST(PageLookup, FindsNothingWithoutADocument) {
    const std::array<EmbeddedFile, 1> files{{{"/style.css", {}, 0}}};
    EXPECT_EQ(find_page_file("/", files), nullptr);
    EXPECT_NE(find_page_file("/style.css", files), nullptr);
}

// Only the final segment's last extension counts: '/dir.js/file' has none and '/archive.js.gz'
// ends in .gz, so both get the octet-stream default.
TEST(MediaTypes, FollowTheFileKind) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"/index.html", "text/html; charset=utf-8"},
        {"/style.css", "text/css; charset=utf-8"},
        {"/logo.svg", "image/svg+xml"},
        {"/engine.js", "text/javascript; charset=utf-8"},
        {"/i18n.js", "text/javascript; charset=utf-8"},
        {"/icon.png", "image/png"},
        {"/data.json", "application/json"},
        {"/README", "application/octet-stream"},
        {"/dir.js/file", "application/octet-stream"},
        {"/archive.js.gz", "application/octet-stream"},
    };
    for (const auto& [path, type] : cases) {
        EXPECT_EQ(media_type(path), type) << path;
    }
}

TEST(EmbeddedPage, EveryFileDecodesToTheBytesOfTheBuiltPage) {
    std::map<std::string, std::string> built;
    // Keys are made in the embedded form, with a leading slash and forward slashes, so embedded
    // paths can be looked up directly.
    for (const auto& entry : fs::recursive_directory_iterator(TALLYRA_PAGE_DIR)) {
        if (entry.is_regular_file()) {
            built["/" + entry.path().lexically_relative(TALLYRA_PAGE_DIR).generic_string()] =
                read_file(entry.path());
        }
    }
    ASSERT_FALSE(built.empty()) << "no built page in " << TALLYRA_PAGE_DIR;
    const auto embedded = embedded_page_files();
    // A file built but not embedded, or embedded but no longer built, changes one of the two
    // counts.
    ASSERT_EQ(embedded.size(), built.size());
    for (const EmbeddedFile& file : embedded) {
        const auto original = built.find(std::string(file.path));
        ASSERT_NE(original, built.end()) << file.path;
        // Compression may add less than 16 bytes over the original, which bounds the overhead on
        // small or incompressible files.
        EXPECT_LT(file.compressed.size(), file.size + 16) << file.path;
        const auto decoded = decode(file);
        ASSERT_TRUE(decoded.has_value()) << file.path;
        // Comparing with == inside EXPECT_TRUE keeps a mismatch from printing both whole files.
        EXPECT_TRUE(*decoded == original->second) << file.path << " differs";
    }
}

TEST(EmbeddedPage, TheRootServesTheDocumentWithItsType) {
    const auto root = respond_to("/");
    const auto index = respond_to("/index.html");
    // The test skips instead of failing while the built page has no index, since the root then has
    // nothing to serve.
    if (!index) {
        GTEST_SKIP() << "the built page has no index.html yet";
    }
    ASSERT_TRUE(root.has_value());
    EXPECT_EQ(root->body, index->body);
    EXPECT_EQ(root->content_type, "text/html; charset=utf-8");
    EXPECT_TRUE(root->is_html);
    // An unknown path is answered with the document, so it is marked HTML too.
    const auto unknown = respond_to("/no/such/file.js");
    ASSERT_TRUE(unknown.has_value());
    EXPECT_TRUE(unknown->is_html);
}

TEST(EmbeddedPage, DamagedDataDoesNotDecode) {
    const std::array<std::uint8_t, 6> garbage = {0xff, 0x00, 0x13, 0x37, 0x42, 0x99};
    // Bytes that are not valid compressed data must give nullopt, not a wrong body.
    EXPECT_EQ(decode({"/x.js", garbage, 100}), std::nullopt);
    const auto embedded = embedded_page_files();
    if (!embedded.empty()) {
        // A real file whose recorded size is one too large must also fail, so the decoded length
        // has to match size.
        EmbeddedFile wrong_size = embedded.front();
        wrong_size.size += 1;
        EXPECT_EQ(decode(wrong_size), std::nullopt);
    }
}

} // namespace
} // namespace tallyra::assets
