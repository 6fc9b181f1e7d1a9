// The single-instance guard: its lock, its socket and the hand-over.

#include "app/config.hpp"
#include "app/single_instance.hpp"
#include "fakes.hpp"
#include "system/posix/instance_guard.hpp"
#include "system/posix/runtime_folder.hpp"
#include "temp_folder.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <thread>

namespace tallyra::posix {
namespace {

using testing::TempFolder;

// Turns a claim into a pointer for the tests. An error records a test failure and yields nullptr.
// A successful claim with an empty value, meaning the start was handed over to a running instance,
// also yields nullptr but records no failure, so EXPECT_FALSE(claim(...)) reads as "handed over".
std::unique_ptr<InstanceGuard> claim(const std::filesystem::path& folder) {
    auto claimed = InstanceGuard::claim(folder);
    if (!claimed.ok()) {
        ADD_FAILURE() << claimed.error().message;
        return nullptr;
    }
    return std::move(claimed.value());
}

TEST(InstanceGuard, ALaterStartHandsOverToTheFirst) {
    TempFolder folder;
    auto first = claim(folder.path());
    ASSERT_TRUE(first);
    // No later start has come yet; take_hand_overs also clears its count, as the checks below
    // show.
    EXPECT_EQ(first->take_hand_overs(), 0);

    EXPECT_FALSE(claim(folder.path())) << "the second start is handed over";
    EXPECT_FALSE(claim(folder.path()));
    // Each of the two later claims counts once, and taking the count clears it, so the next call
    // reads zero.
    EXPECT_EQ(first->take_hand_overs(), 2) << "one hand-over per later start";
    EXPECT_EQ(first->take_hand_overs(), 0);

    struct stat socket_status {};
    ASSERT_EQ(stat((folder / "instance.socket").c_str(), &socket_status), 0);
    // Only the permission bits are compared: 0600 is read and write for the owner alone.
    EXPECT_EQ(socket_status.st_mode & 0777, 0600U) << "owner-only";
}

TEST(InstanceGuard, WhatAPeerSendsIsNeverRead) {
    TempFolder folder;
    auto first = claim(folder.path());
    ASSERT_TRUE(first);
    // A raw client connects and sends data, to show that the guard counts the connection as one
    // hand-over whatever arrives on it.
    const Descriptor peer(socket(AF_UNIX, SOCK_STREAM, 0));
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const std::string path = (folder / "instance.socket").string();
    std::copy(path.begin(), path.end(), static_cast<char*>(address.sun_path));
    ASSERT_EQ(connect(peer.get(), reinterpret_cast<const sockaddr*>(&address), sizeof(address)), 0);
    const std::string message(4096, 'x');
    (void)send(peer.get(), message.data(), message.size(), MSG_NOSIGNAL);
    EXPECT_EQ(first->take_hand_overs(), 1) << "a connection asks for the window, nothing more";
}

TEST(InstanceGuard, AStaleSocketNeverBlocksANewStart) {
    TempFolder folder;
    {
        auto crashed = claim(folder.path());
        ASSERT_TRUE(crashed);
    } // gone without removing its socket file
    // The socket file outlives its guard, so the next claim meets a file with nobody listening
    // behind it and must still become the instance.
    ASSERT_TRUE(std::filesystem::exists(folder / "instance.socket"));
    auto next = claim(folder.path());
    ASSERT_TRUE(next) << "the new start is the first";
    EXPECT_FALSE(claim(folder.path()));
    EXPECT_EQ(next->take_hand_overs(), 1);
}

// Between the end of the running instance's loop and the end of its process,
// a start must not hand over to it (nothing would show): it waits and becomes
// the instance.
TEST(InstanceGuard, AStartWhileTheInstanceEndsBecomesTheInstance) {
    TempFolder folder;
    auto ending = claim(folder.path());
    ASSERT_TRUE(ending);
    // The guard stops listening but still exists; the thread drops it 300 ms later, and the claim
    // below must wait through that gap instead of handing over.
    ending->stop_listening();
    std::thread gone([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(300));
        ending.reset();
    });
    auto next = claim(folder.path());
    // The thread is joined before any assertion can return, so it never touches ending after the
    // test body has left.
    gone.join();
    ASSERT_TRUE(next) << "the start became the instance";
    EXPECT_FALSE(claim(folder.path())) << "and takes later starts";
    EXPECT_EQ(next->take_hand_overs(), 1);
}

TEST(PrivateFolder, IsCreatedOwnerOnlyAndRefusedWhenOthersCanReachIt) {
    TempFolder base;
    // A first call creates base/name with mode 0700; a second call on the same folder is accepted.
    const auto created = private_folder(base.path(), "nl.orvo.tallyra");
    ASSERT_TRUE(created.ok()) << created.error().message;
    struct stat status {};
    ASSERT_EQ(stat(created.value().c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0700U);
    EXPECT_TRUE(private_folder(base.path(), "nl.orvo.tallyra").ok()) << "found again";

    std::filesystem::create_directory(base / "shared");
    chmod((base / "shared").c_str(), 0777);
    // A folder that others can read, write or enter is refused.
    EXPECT_FALSE(private_folder(base.path(), "shared").ok());

    std::filesystem::create_directory_symlink(created.value(), base / "link");
    // A symbolic link is refused even when it points to a valid private folder.
    EXPECT_FALSE(private_folder(base.path(), "link").ok());
}

TEST(HandOver, RestoresShowsAndFocusesTheMainWindowWhateverFails) {
    struct Case {
        std::set<std::string> failing;
        std::vector<std::string> changes;
    };
    // Each case lists the window calls that fail and the changes expected to be recorded; a
    // failing step is left out but never stops the steps after it.
    const std::vector<Case> cases = {
        {{}, {"unminimize", "show", "set_focus"}},
        {{"unminimize"}, {"show", "set_focus"}},
        {{"unminimize", "show"}, {"set_focus"}},
        {{"unminimize", "show", "set_focus"}, {}},
    };
    for (const Case& c : cases) {
        testing::FakeShell shell(host_config());
        register_single_instance(shell);
        shell.window.minimized = true;
        shell.window.failing = c.failing;
        shell.second_start();
        EXPECT_EQ(shell.window.changes, c.changes) << c.failing.size() << " failing";
    }

    // With no main window, a second start must record no change and raise nothing.
    testing::FakeShell windowless(host_config(), /*with_window=*/false);
    register_single_instance(windowless);
    windowless.second_start(); // nothing to bring forward, and no harm
    EXPECT_TRUE(windowless.window.changes.empty());
}

} // namespace
} // namespace tallyra::posix
