// The exit event as the running program holds it: set from another process
// (the setter tool), an interrupted wait, and an event already set when the
// program starts.

#include "process.hpp"
#include "system/exit_event.hpp"
#include "system/win32/kernel_names.hpp"

#include <gtest/gtest.h>
#include <thread>

namespace tallyra::win32 {
namespace {

using testing::kPatience;
using testing::Process;

// Turns a failed open into nullptr so each test can stop with one ASSERT_NE.
std::unique_ptr<system::ExitEvent> open_event() {
    auto event = system::open_exit_event({});
    return event.ok() ? std::move(event.value()) : nullptr;
}

// The setter tool runs as a separate process, so the wait must end through the named kernel event
// and not inside this process.
TEST(ExitEvent, ASetFromAnotherProcessEndsTheWait) {
    const auto event = open_event();
    ASSERT_NE(event, nullptr);
    EXPECT_FALSE(event->is_set());
    Process tool(L"tallyra-exit-event.exe", L"");
    tool.close_input();
    EXPECT_TRUE(event->wait());
    EXPECT_EQ(tool.wait(kPatience), 0u);
}

TEST(ExitEvent, AnInterruptionEndsTheWaitUnset) {
    const auto event = open_event();
    ASSERT_NE(event, nullptr);
    // The interrupt comes from another thread while wait blocks. wait then returns false and the
    // event itself stays unset.
    std::thread interrupter([&] { event->interrupt(); });
    EXPECT_FALSE(event->wait());
    interrupter.join();
    EXPECT_FALSE(event->is_set());
}

TEST(ExitEvent, AnEventHeldSetByAnotherProcessIsOpenedSet) {
    // Created manual-reset and unset, then set before the program opens it; opening must find it
    // already set, and a wait must return at once.
    const UniqueHandle held(CreateEventW(nullptr, TRUE, FALSE, kExitEventName));
    ASSERT_TRUE(held);
    SetEvent(held.get());
    const auto event = open_event();
    ASSERT_NE(event, nullptr);
    EXPECT_TRUE(event->is_set());
    EXPECT_TRUE(event->wait());
}

TEST(ExitEvent, ANameHeldByAnotherKindOfObjectFailsWithTheSystemsText) {
    // A mutex already holds the event's name, so the open fails. Only a non-empty message is
    // checked, because its text comes from the system.
    const UniqueHandle squatter(CreateMutexW(nullptr, FALSE, kExitEventName));
    ASSERT_TRUE(squatter);
    const auto event = system::open_exit_event({});
    ASSERT_FALSE(event.ok());
    EXPECT_FALSE(event.error().message.empty());
}

} // namespace
} // namespace tallyra::win32
