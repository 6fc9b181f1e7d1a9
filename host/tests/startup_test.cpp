// The start-up hook and its fallback show.

#include "app/config.hpp"
#include "app/startup.hpp"
#include "fakes.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tallyra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

TEST(FallbackShow, ShowsTheMainWindowAfterItsDelayFromTheEventLoop) {
    testing::FakeShell shell{host_config()};
    FallbackShow fallback;
    const auto started = Clock::now();
    ASSERT_TRUE(run_startup_hook(shell, fallback).ok());
    while (shell.window.shows == 0 && Clock::now() - started < 10s) {
        std::this_thread::sleep_for(5ms);
    }
    EXPECT_GE(Clock::now() - started, FallbackShow::delay);
    EXPECT_EQ(shell.window.shows, 1);
    EXPECT_EQ(shell.posted, 1); // carried to the event loop, not done on its own thread
}

TEST(FallbackShow, EndsPromptlyAndShowsNothingWhenTheProgramEndsFirst) {
    testing::FakeShell shell{host_config()};
    const auto started = Clock::now();
    {
        FallbackShow fallback;
        fallback.start(shell);
    }
    EXPECT_LT(Clock::now() - started, FallbackShow::delay);
    EXPECT_EQ(shell.window.shows, 0);
}

TEST(StartupHook, WithoutAMainWindowEndsAtOnce) {
    testing::FakeShell shell{host_config(), /*with_window=*/false};
    FallbackShow fallback;
    EXPECT_TRUE(run_startup_hook(shell, fallback).ok());
    std::this_thread::sleep_for(FallbackShow::delay + 200ms);
    EXPECT_EQ(shell.posted, 0);
}

} // namespace
} // namespace tallyra
