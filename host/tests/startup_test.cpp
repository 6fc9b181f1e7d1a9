// The start-up hook and its fallback show.

#include "app/config.hpp"
#include "app/startup.hpp"
#include "fakes.hpp"
#include "temp_folder.hpp"

#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace tallyra {
namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

// Each test gets a fresh temporary folder, a fake shell and an empty placement store.
class StartupHook : public ::testing::Test {
protected:
    // `with_window` is false only in StartupWithoutWindow. The run folder is created before the
    // shell points at it. The config folder is not created here: a test that needs it writes into
    // it with write_file.
    explicit StartupHook(bool with_window = true) : shell(host_config(), with_window) {
        std::filesystem::create_directories(folder / "run");
        shell.runtime_folder = folder / "run";
        shell.config_folder = folder / "config";
    }

    // Declared before `shell` so it is built first and torn down last; the constructor body
    // already uses it.
    testing::TempFolder folder;
    testing::FakeShell shell;
    PlacementStore placement;
};

// The hook returns before anything is shown. The window appears only after FallbackShow::delay,
// through a task posted to the shell's event loop.
TEST_F(StartupHook, ShowsTheMainWindowAfterTheFallbackDelayFromTheEventLoop) {
    const auto started = Clock::now();
    Background background;
    ASSERT_TRUE(run_startup_hook(shell, placement, background).ok());
    EXPECT_EQ(shell.window.shows, 0) << "not at once";
    // run_until drives the fake event loop until the condition holds or 10 s pass.
    EXPECT_TRUE(shell.run_until([this] { return shell.window.shows > 0; }, 10s));
    EXPECT_GE(Clock::now() - started, FallbackShow::delay);
    EXPECT_EQ(shell.window.shows, 1);
    EXPECT_EQ(shell.window.keys_let_through, 1) << "keys are no longer held for the page";
    EXPECT_EQ(shell.posted, 1); // carried to the event loop, not done on its own thread
}

// The page shows the window itself through window_call("show"), so when the fallback arrives it
// finds the window shown and does nothing.
TEST_F(StartupHook, TheFallbackLeavesAWindowThePageHasShown) {
    Background background;
    ASSERT_TRUE(run_startup_hook(shell, placement, background).ok());
    ASSERT_TRUE(shell.window_call("show").ok());
    ASSERT_EQ(shell.window.shows, 1);
    ASSERT_EQ(shell.window.page_readies, 1);
    // Waits until the fallback has posted and its task has been run, so the checks below see its
    // outcome.
    EXPECT_TRUE(shell.run_until([this] { return shell.posted > 0 && shell.queued() == 0; }, 10s));
    EXPECT_EQ(shell.window.shows, 1) << "not shown again";
    EXPECT_EQ(shell.window.keys_let_through, 0) << "the page takes its keys";
}

TEST_F(StartupHook, RestoresThePlacementAndCreatesTheExitEvent) {
    testing::write_file(folder / "config/nl.orvo.tallyra/window.json",
                        R"({"x":300,"y":200,"width":800,"height":700,"maximized":false})");
    Background background;
    ASSERT_TRUE(run_startup_hook(shell, placement, background).ok());
    EXPECT_EQ(shell.window.position, (Point{300, 200}));
    // The test expects the stored 800 by 700 doubled on each side in the window.
    EXPECT_EQ(shell.window.size, (Size{1600, 1400}));
    EXPECT_TRUE(std::filesystem::exists(folder / "run/exit-event"));

    // The position is changed first so the moved event reports a real change. Only the placement
    // being marked dirty proves the hook attached its handler.
    shell.window.position = {310, 200};
    shell.window.fire(WindowEvent::moved({310, 200})); // the hook is attached
    EXPECT_TRUE(placement.placement_dirty);
}

// Without a runtime folder the hook fails before it touches the window, so the window has no
// recorded changes.
TEST_F(StartupHook, FailsWithoutARuntimeFolderForTheExitEvent) {
    shell.runtime_folder.reset();
    Background background;
    const Status status = run_startup_hook(shell, placement, background);
    ASSERT_FALSE(status.ok());
    EXPECT_EQ(status.error().message, "cannot create the exit event: no runtime folder");
    EXPECT_TRUE(shell.window.changes.empty());
}

TEST_F(StartupHook, EndsPromptlyAndShowsNothingWhenTheProgramEndsFirst) {
    const auto started = Clock::now();
    {
        Background background;
        ASSERT_TRUE(run_startup_hook(shell, placement, background).ok());
    }
    EXPECT_LT(Clock::now() - started, FallbackShow::delay);
    shell.run_queued();
    EXPECT_EQ(shell.window.shows, 0);
}

class StartupWithoutWindow : public StartupHook {
protected:
    StartupWithoutWindow() : StartupHook(false) {}
};

// The condition never holds, so run_until runs the whole delay plus 200 ms and returns false. No
// post was made and no placement was restored.
TEST_F(StartupWithoutWindow, EndsAtOnceAfterTheExitSignal) {
    Background background;
    EXPECT_TRUE(run_startup_hook(shell, placement, background).ok());
    EXPECT_FALSE(shell.run_until([] { return false; }, FallbackShow::delay + 200ms));
    EXPECT_EQ(shell.posted, 0);
    EXPECT_FALSE(placement.lock()->path.has_value()) << "nothing restored";
}

} // namespace
} // namespace tallyra
