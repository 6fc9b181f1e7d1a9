// The user's folders and small files written atomically, Windows forms.

#include "system/small_file.hpp"
#include "system/user_folders.hpp"
#include "system/win32/known_folders.hpp"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <windows.h>

namespace tallyra::system {
namespace {

namespace fs = std::filesystem;

// Settings go to the roaming folder and sessions to the local one. The session folder is created
// on request and removed at the end.
TEST(UserFolders, SettingsRoamAndTheSessionFolderIsLocal) {
    const auto roaming = win32::roaming_app_data();
    const auto local = win32::local_app_data();
    ASSERT_TRUE(roaming && local);
    EXPECT_TRUE(roaming->is_absolute());
    EXPECT_NE(*roaming, *local);
    EXPECT_EQ(config_folder(), roaming);

    const auto session = session_folder("nl.orvo.tallyra.test");
    ASSERT_TRUE(session);
    EXPECT_EQ(*session, *local / "nl.orvo.tallyra.test");
    EXPECT_TRUE(fs::is_directory(*session));
    // fs::remove deletes only an empty folder, so this succeeds only because nothing was written
    // into it.
    fs::remove(*session);
}

class SmallFile : public ::testing::Test {
protected:
    // The folder is named after the running test and cleared before as well as after it, so
    // leftovers from an earlier run cannot change the result.
    void SetUp() override {
        folder_ = fs::temp_directory_path() /
                  ("tallyra-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(folder_);
    }
    void TearDown() override { fs::remove_all(folder_); }
    // Counts only the direct entries of the test folder.
    [[nodiscard]] std::ptrdiff_t entries() const {
        return std::distance(fs::directory_iterator(folder_), fs::directory_iterator());
    }
    fs::path folder_;
};

// The first write creates both missing folders, and the second replaces the whole content. The
// final count of one shows no temporary file was left beside.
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

TEST_F(SmallFile, AFailedWriteLeavesTheOldFileAndNothingBeside) {
    const fs::path file = folder_ / "window.json";
    ASSERT_TRUE(write_atomically(file, "old"));
    // A folder where this thread writes beside: the write cannot start.
    const fs::path beside = folder_ / ("window.json." + std::to_string(GetCurrentProcessId()) +
                                       "-" + std::to_string(GetCurrentThreadId()) + ".new");
    fs::create_directories(beside);
    EXPECT_FALSE(write_atomically(file, "new"));
    EXPECT_EQ(read_small_file(file, 1024), "old");
    fs::remove(beside);
    // Once the blocking folder is gone, only the old file remains.
    EXPECT_EQ(entries(), 1);
}

// An empty folder at the target path is replaced by the file. A folder with contents stays, and
// the write fails. Reading a folder gives nullopt.
TEST_F(SmallFile, AnEmptyFolderInItsPlaceGivesWayAFullOneStays) {
    const fs::path file = folder_ / "window.json";
    fs::create_directories(file);
    EXPECT_TRUE(write_atomically(file, "{}"));
    EXPECT_EQ(read_small_file(file, 1024), "{}");

    const fs::path other = folder_ / "other.json";
    fs::create_directories(other / "inside");
    EXPECT_FALSE(write_atomically(other, "{}"));
    EXPECT_TRUE(fs::is_directory(other / "inside"));
    EXPECT_EQ(read_small_file(other, 1024), std::nullopt) << "a folder is no file";
    // The two entries are window.json and the other.json folder.
    EXPECT_EQ(entries(), 2);
}

// The limit is inclusive: 1025 bytes are refused at a limit of 1024 and read at 1025. A missing
// file gives nullopt, while an empty one gives an empty string.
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
} // namespace tallyra::system
