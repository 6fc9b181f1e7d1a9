// The build step that embeds the page: it takes exactly the page's files, and
// only script tags whose integrity is the digest of the bytes it embeds.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// "abc" and "x" with their SHA-256 digests (base64).
constexpr const char* kAbcDigest = "sha256-ungWv48Bz+pBQUDeXa4iI7ADYaOWF3qctBD/YfIAFa0=";
constexpr const char* kXDigest = "sha256-LXEWQrcmsEQBYnyp+6wy9chTD7GQPMTbAiWHF5IaSIE=";

// Each test works in its own temporary folder, named from the random seed and the test name.
class EmbedTool : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ =
            fs::temp_directory_path() /
            ("tallyra-embed-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Anything left from an earlier run under the same name is removed before the page folder
        // is made.
        fs::remove_all(folder_);
        fs::create_directories(folder_ / "page");
    }
    void TearDown() override { fs::remove_all(folder_); }

    void write(const std::string& name, const std::string& text) const {
        std::ofstream(folder_ / "page" / name, std::ios::binary) << text;
    }
    // Only app.js takes its digest from the caller. The x.js tag always carries the right one, and
    // style.css needs no tag.
    void write_page(const std::string& app_digest) const {
        write("index.html", std::string("<script src=\"app.js\" integrity=\"") + app_digest +
                                "\"></script>\n<script src=\"x.js\" integrity=\"" + kXDigest +
                                "\"></script>\n");
        write("app.js", "abc");
        write("x.js", "x");
        write("style.css", "body{}");
    }
    // The tool's exit status and what it printed, for the files named.
    int embed(const std::vector<std::string>& files) {
        // The tool gets the output file, the page folder and the path of app.js, each in single
        // quotes, followed by the listed file names.
        std::string command = std::string(TALLYRA_EMBED) + " '" + (folder_ / "out.cpp").string() +
                              "' '" + (folder_ / "page").string() + "' '" +
                              (folder_ / "page" / "app.js").string() + "'";
        for (const std::string& file : files) {
            command += " " + file;
        }
        // The tool's standard error goes to a file, so the tests can search its messages.
        command += " 2>'" + (folder_ / "errors").string() + "'";
        // The value is the raw status from std::system. The tests only compare it with zero.
        const int status = std::system(command.c_str()); // NOLINT(cert-env33-c): a test
        std::ifstream in(folder_ / "errors");
        errors_.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        return status;
    }

    fs::path folder_;
    std::string errors_;
};

const std::vector<std::string> kFiles = {"index.html", "app.js", "x.js", "style.css"};

TEST_F(EmbedTool, EmbedsExactlyTheListedFiles) {
    write_page(kAbcDigest);
    // On failure, what the tool printed is shown.
    EXPECT_EQ(embed(kFiles), 0) << errors_;
    EXPECT_TRUE(fs::exists(folder_ / "out.cpp"));
}

TEST_F(EmbedTool, FailsOnAMissingOrAnExtraFile) {
    write_page(kAbcDigest);
    // logo.svg is listed but was never written to the page folder.
    EXPECT_NE(embed({"index.html", "app.js", "x.js", "style.css", "logo.svg"}), 0);
    EXPECT_NE(errors_.find("the built page lacks logo.svg"), std::string::npos) << errors_;

    // This file sits in the page folder but is not in the list.
    write("old-bundle.js", "stale");
    EXPECT_NE(embed(kFiles), 0);
    EXPECT_NE(errors_.find("old-bundle.js is not one of the page's files"), std::string::npos)
        << errors_;
    // Neither failing run left an output file behind.
    EXPECT_FALSE(fs::exists(folder_ / "out.cpp"));
}

TEST_F(EmbedTool, FailsWhenAScriptTagLacksTheDigestOfItsBytes) {
    // The app.js tag now carries the digest of "x", not of "abc".
    write_page(kXDigest); // the digest of another script
    EXPECT_NE(embed(kFiles), 0);
    // The message names the digest the tag should have carried.
    EXPECT_NE(errors_.find("the tag of app.js lacks integrity=\"" + std::string(kAbcDigest)),
              std::string::npos)
        << errors_;

    // Tags with no integrity at all also make the tool fail.
    write("index.html", "<script src=\"app.js\"></script><script src=\"x.js\"></script>");
    EXPECT_NE(embed(kFiles), 0);
}

} // namespace
