// tallyra-exit-event.exe against the kernel objects a running Tallyra holds:
// its exit event and its instance mutex.

#include "process.hpp"
#include "system/win32/handle.hpp"
#include "system/win32/kernel_names.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyra::win32 {
namespace {

using testing::kPatience;
using testing::Process;

// As the program creates it: manual reset, not set.
UniqueHandle create_exit_event() {
    // The arguments are the manual-reset flag TRUE and the unset initial state FALSE.
    return UniqueHandle(CreateEventW(nullptr, TRUE, FALSE, kExitEventName));
}

bool is_set(HANDLE event) {
    // A zero timeout polls the state without blocking.
    return WaitForSingleObject(event, 0) == WAIT_OBJECT_0;
}

// Closes the tool's standard input at once, which is also what ends its --hold mode.
DWORD run_tool(const std::wstring& arguments) {
    Process tool(L"tallyra-exit-event.exe", arguments);
    tool.close_input();
    return tool.wait(kPatience);
}

TEST(ExitEventTool, RefusesUnknownArguments) {
    // Exit code 2 covers an unknown flag as well as --wait with no number, a non-numeric one or a
    // negative one.
    for (const std::wstring arguments : {L"--bogus", L"--wait", L"--wait x", L"--wait -1"}) {
        EXPECT_EQ(run_tool(arguments), 2u) << std::string(arguments.begin(), arguments.end());
    }
}

TEST(ExitEventTool, WithoutARunningTallyraDoesNothing) {
    EXPECT_EQ(run_tool(L""), 0u);
    // The tool must not create the event when none exists, or a Tallyra started later would find
    // it set.
    EXPECT_EQ(OpenEventW(SYNCHRONIZE, FALSE, kExitEventName), nullptr)
        << "the tool left an event behind";
}

TEST(ExitEventTool, SetsTheEventOfTheRunningTallyra) {
    const UniqueHandle event = create_exit_event();
    ASSERT_TRUE(event);
    ASSERT_FALSE(is_set(event.get()));
    EXPECT_EQ(run_tool(L""), 0u);
    EXPECT_TRUE(is_set(event.get()));
}

// Polls until the tool has both created and set the event, giving up if the tool ends first or the
// patience runs out.
TEST(ExitEventTool, HoldingKeepsTheEventSetForTallyrasStartedMeanwhile) {
    Process tool(L"tallyra-exit-event.exe", L"--hold");
    UniqueHandle held;
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    while (!held && tool.wait(0) == STILL_ACTIVE && GetTickCount64() < deadline) {
        held.reset(OpenEventW(SYNCHRONIZE, FALSE, kExitEventName));
        if (held && !is_set(held.get())) {
            // The tool may be caught between creating the event and setting it.
            held.reset(); // created, not yet set
        }
        Sleep(10);
    }
    ASSERT_TRUE(held) << "the tool ended without holding the event";
    const UniqueHandle starting = create_exit_event();
    // Creating an existing named event returns that event and ignores the initial-state argument,
    // so the new start finds it set.
    EXPECT_EQ(GetLastError(), static_cast<DWORD>(ERROR_ALREADY_EXISTS));
    EXPECT_TRUE(is_set(starting.get()));
    tool.close_input();
    EXPECT_EQ(tool.wait(kPatience), 0u);
}

// The instance mutex is held owned, as by a running program. The tool sets the event and then
// stays running until the mutex is released.
TEST(ExitEventTool, WaitsUntilTheRunningTallyraHasEnded) {
    const UniqueHandle event = create_exit_event();
    const UniqueHandle instance(CreateMutexW(nullptr, TRUE, kInstanceMutexName));
    ASSERT_TRUE(event && instance);

    Process tool(L"tallyra-exit-event.exe", L"--wait 600");
    tool.close_input();
    ASSERT_EQ(WaitForSingleObject(event.get(), kPatience), WAIT_OBJECT_0);
    EXPECT_EQ(tool.wait(0), STILL_ACTIVE) << "the tool did not wait for the end";
    // Only the release lets the tool finish, and it then exits 0.
    ReleaseMutex(instance.get()); // as the program does when it ends
    EXPECT_EQ(tool.wait(kPatience), 0u);
}

TEST(ExitEventTool, TellsWhenTallyraStillRunsAfterTheWait) {
    const UniqueHandle event = create_exit_event();
    const UniqueHandle instance(CreateMutexW(nullptr, TRUE, kInstanceMutexName));
    ASSERT_TRUE(event && instance);
    // With the mutex still held after the wait, the tool exits 3, and the event stays set.
    EXPECT_EQ(run_tool(L"--wait 1"), 3u);
    EXPECT_TRUE(is_set(event.get()));
}

} // namespace
} // namespace tallyra::win32
