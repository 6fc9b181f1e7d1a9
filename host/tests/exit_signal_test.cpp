// The named exit event and the "installer-exit" thread.

#include "app/config.hpp"
#include "app/exit_signal.hpp"
#include "fakes.hpp"
#include "system/posix/descriptor.hpp"
#include "system/posix/named_event.hpp"
#include "temp_folder.hpp"

#include <chrono>
#include <cstdlib>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <thread>

namespace tallyra {
namespace {

using namespace std::chrono_literals;
using posix::NamedEvent;
using testing::TempFolder;

// This returns null after recording a failure, so callers test the pointer before using it. By
// default the event is created if absent.
std::unique_ptr<NamedEvent> open_event(const std::filesystem::path& file,
                                       NamedEvent::Open how = NamedEvent::Open::or_create) {
    auto opened = NamedEvent::open(file, how);
    if (!opened.ok()) {
        ADD_FAILURE() << opened.error().message;
        return nullptr;
    }
    return std::move(opened.value());
}

TEST(NamedEvent, IsSharedByItsHoldersAndGoneWithTheLast) {
    TempFolder folder;
    const auto file = folder / "exit-event";
    // This holder stays open through the block below, which is what keeps the event alive.
    auto program = open_event(file);
    ASSERT_TRUE(program);
    EXPECT_FALSE(program->is_set()) << "created not set";
    {
        auto installer = open_event(file);
        ASSERT_TRUE(installer);
        // The installer's holder closes at the end of the block, but the set state survives
        // because the program still holds the event.
        EXPECT_TRUE(installer->set());
    }
    EXPECT_TRUE(program->is_set()) << "set while a holder keeps it";
    // The temporary holder opened here is gone by the end of the statement, so after the reset
    // below no one holds the event.
    EXPECT_TRUE(open_event(file)->is_set()) << "a start meanwhile finds it set";
    program.reset();
    // With no holder left, opening again finds a fresh, unset event.
    EXPECT_FALSE(open_event(file)->is_set()) << "a new event once every holder let go";
}

TEST(NamedEvent, ANameHeldByAnythingElseIsAnError) {
    TempFolder folder;
    testing::write_file(folder / "left", "not an event");
    // The result is a temporary, so "left" is held by no one once this line ends.
    EXPECT_TRUE(NamedEvent::open(folder / "left").ok()) << "a file no one holds is taken over";

    std::filesystem::create_directory(folder / "folder");
    EXPECT_FALSE(NamedEvent::open(folder / "folder").ok());

    std::filesystem::create_symlink(folder / "elsewhere", folder / "link");
    // A symbolic link is refused, and its target is never created.
    EXPECT_FALSE(NamedEvent::open(folder / "link").ok());
    EXPECT_FALSE(std::filesystem::exists(folder / "elsewhere"));

    for (const char* name : {"missing", "left"}) { // "left" is held by no one now
        // With existing_only, neither a missing file nor a file that no one holds counts as an
        // event, and both fail with ErrorCode::unknown.
        const auto opened = NamedEvent::open(folder / name, NamedEvent::Open::existing_only);
        ASSERT_FALSE(opened.ok()) << name;
        EXPECT_EQ(opened.error().code, ErrorCode::unknown) << name;
    }
}

TEST(NamedEvent, WaitEndsWhenSetOrInterrupted) {
    TempFolder folder;
    auto event = open_event(folder / "exit-event");
    ASSERT_TRUE(event);
    std::atomic<int> outcome = -1;
    std::thread waiter([&] { outcome = event->wait() ? 1 : 0; });
    // The pause gives the waiter time to block. It must not return while the event is unset.
    std::this_thread::sleep_for(50ms);
    EXPECT_EQ(outcome, -1);
    // Interrupting makes wait return false.
    event->interrupt();
    waiter.join();
    EXPECT_EQ(outcome, 0);

    auto other = open_event(folder / "exit-event");
    std::thread second([&] { outcome = other->wait() ? 1 : 0; });
    // A third holder sets the event, and the blocked wait returns true.
    open_event(folder / "exit-event")->set();
    second.join();
    EXPECT_EQ(outcome, 1);
}

// A process may hold the exclusive lock only to look whether anyone holds the
// event (tallyra-exit-event --wait, --all-users); a start meanwhile must not
// take the state left by the last run for a live one.
TEST(NamedEvent, AStartNeverReadsTheStateOfAnEventNoOneHeld) {
    TempFolder folder;
    const auto file = folder / "exit-event";
    {
        auto last_run = open_event(file);
        ASSERT_TRUE(last_run);
        last_run->set();
    } // gone, its state left in the file
    // The probe opens the file directly and takes an exclusive non-blocking flock, standing in for
    // a process that only looks.
    const posix::Descriptor probe(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
    ASSERT_EQ(flock(probe.get(), LOCK_EX | LOCK_NB), 0);
    std::atomic<int> found = -1;
    // This start must wait on the probe's lock instead of reading the set state the last run left
    // in the file.
    std::thread start([&] {
        auto event = open_event(file);
        found = event && event->is_set() ? 1 : 0;
    });
    std::this_thread::sleep_for(100ms); // the start meets the probe's lock
    // Releasing the lock lets the start go on, and it must see the event as new.
    flock(probe.get(), LOCK_UN);
    start.join();
    EXPECT_EQ(found, 0) << "a new event is not set";
}

TEST(NamedEvent, WaitUntilUnheldSeesHoldersEnd) {
    TempFolder folder;
    const auto file = folder / "exit-event";
    // With no file there is no holder, so even a zero timeout succeeds.
    EXPECT_TRUE(NamedEvent::wait_until_unheld(file, 0ms)) << "no file, no holder";
    auto holder = open_event(file);
    // A live holder makes the wait give up at its timeout.
    EXPECT_FALSE(NamedEvent::wait_until_unheld(file, 100ms));
    std::thread release([&] {
        std::this_thread::sleep_for(100ms);
        holder.reset();
    });
    // The holder is released about 100 ms in, well inside the 10 s allowed.
    EXPECT_TRUE(NamedEvent::wait_until_unheld(file, 10s));
    release.join();
}

class ExitSignalTest : public ::testing::Test {
protected:
    // This runs the fake loop until an exit request has been carried out on it, or the time runs
    // out.
    bool exited_within(std::chrono::milliseconds timeout) {
        return shell.run_until([this] { return shell.exit_code.has_value(); }, timeout);
    }

    TempFolder folder;
    // folder is declared before file, so the folder exists when the path is built.
    std::filesystem::path file = folder / "exit-event";
    testing::FakeShell shell{host_config()};
};

TEST_F(ExitSignalTest, SettingTheEventEndsTheProgramWithZero) {
    ExitSignal signal;
    ASSERT_TRUE(signal.start(shell, folder.path()).ok());
    // While the event is unset, no exit reaches the loop.
    EXPECT_FALSE(exited_within(100ms));
    // The event is set from a separate holder, as another process would.
    open_event(file)->set();
    ASSERT_TRUE(exited_within(10s));
    EXPECT_EQ(shell.exit_code, 0);
}

TEST_F(ExitSignalTest, AnEventSetBeforeStartEndsTheProgramAtOnce) {
    auto installer = open_event(file);
    // The installer keeps its holder open, so the set state is still there when the signal starts.
    installer->set();
    ExitSignal signal;
    ASSERT_TRUE(signal.start(shell, folder.path()).ok());
    ASSERT_TRUE(exited_within(10s));
    EXPECT_EQ(shell.exit_code, 0);
}

TEST_F(ExitSignalTest, EndsQuietlyWhenTheProgramEndsFirst) {
    {
        ExitSignal signal;
        ASSERT_TRUE(signal.start(shell, folder.path()).ok());
    }
    // Destroying the signal first leaves no exit task queued.
    EXPECT_EQ(shell.queued(), 0U);
    // The event the signal held is found unset afterwards.
    EXPECT_FALSE(open_event(file)->is_set());
}

// The loop cannot take the request: the process ends with 0 at once, and
// static destructors do not run while the loop's thread may still use the
// toolkit.
TEST(ExitSignalDeathTest, WithoutALoopToAskEndsAtOnceWithoutStaticDestructors) {
    TempFolder folder;
    EXPECT_EXIT(
        {
            // Exits with 4 if static destructors run.
            struct Witness {
                // Copying and moving are deleted so that exactly one Witness exists, and its
                // destructor runs at most once.
                Witness() = default;
                Witness(const Witness&) = delete;
                Witness& operator=(const Witness&) = delete;
                Witness(Witness&&) = delete;
                Witness& operator=(Witness&&) = delete;
                // This destructor runs only if static destructors run, and it turns that into exit
                // code 4.
                ~Witness() { std::_Exit(4); }
            };
            static const Witness witness;
            testing::FakeShell shell(host_config());
            shell.exit_throws = true;
            ExitSignal signal;
            if (!signal.start(shell, folder.path()).ok()) {
                // Code 2 marks a failed start, apart from the success code 0 the test expects.
                std::_Exit(2);
            }
            open_event(folder / "exit-event")->set();
            std::this_thread::sleep_for(60s); // the signal's thread ends the process first
            std::_Exit(3);
        },
        ::testing::ExitedWithCode(0), "");
}

TEST_F(ExitSignalTest, ANameHeldByAFolderIsFatal) {
    std::filesystem::create_directory(file);
    ExitSignal signal;
    const Status status = signal.start(shell, folder.path());
    ASSERT_FALSE(status.ok());
    // rfind with position 0 tests for a prefix: the message must begin with this text.
    EXPECT_EQ(status.error().message.rfind("cannot create the exit event: ", 0), 0U);
}

} // namespace
} // namespace tallyra
