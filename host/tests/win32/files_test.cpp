// The user's folders and small files written atomically.

#include "system/win32/known_folders.hpp"
#include "system/win32/small_file.hpp"

#include <filesystem>
#include <gtest/gtest.h>

namespace tallyra::win32 {
namespace {

namespace fs = std::filesystem;

TEST(KnownFolders, RoamingAndLocalApplicationDataAreDistinctExistingFolders) {
    const auto roaming = roaming_app_data();
    const auto local = local_app_data();
    ASSERT_TRUE(roaming && local);
    EXPECT_TRUE(roaming->is_absolute());
    EXPECT_TRUE(fs::is_directory(*roaming));
    EXPECT_TRUE(fs::is_directory(*local));
    EXPECT_NE(*roaming, *local);
}

class SmallFile : public ::testing::Test {
protected:
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tallyra-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    fs::path folder_;
};

TEST_F(SmallFile, WritesIntoNewFoldersAndReplacesWholly) {
    const fs::path file = folder_ / "nl.orvo.tallyra" / "window.json";
    ASSERT_TRUE(write_atomically(file, R"({"x":100,"y":80})"));
    EXPECT_EQ(read_small_file(file, 1024), R"({"x":100,"y":80})");
    ASSERT_TRUE(write_atomically(file, "{}"));
    EXPECT_EQ(read_small_file(file, 1024), "{}");
    EXPECT_EQ(std::distance(fs::directory_iterator(file.parent_path()), fs::directory_iterator()),
              1)
        << "a temporary file was left beside";
}

TEST_F(SmallFile, AFailedWriteLeavesTheOldFile) {
    const fs::path file = folder_ / "window.json";
    ASSERT_TRUE(write_atomically(file, "old"));
    fs::create_directories(folder_ / "window.json.new" / "blocker"); // the temporary's name
    EXPECT_FALSE(write_atomically(file, "new"));
    EXPECT_EQ(read_small_file(file, 1024), "old");
}

TEST_F(SmallFile, ReadsNothingMissingOrOverTheLimit) {
    const fs::path file = folder_ / "window.json";
    EXPECT_EQ(read_small_file(file, 1024), std::nullopt);
    ASSERT_TRUE(write_atomically(file, std::string(1025, 'x')));
    EXPECT_EQ(read_small_file(file, 1024), std::nullopt);
    EXPECT_EQ(read_small_file(file, 1025)->size(), 1025u);
    ASSERT_TRUE(write_atomically(file, ""));
    EXPECT_EQ(read_small_file(file, 1024), "");
}

} // namespace
} // namespace tallyra::win32
