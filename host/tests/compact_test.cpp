// The compact window against a fake window (scale factor 2, a frame of 20 by
// 40 physical pixels): it keeps its top-right corner, and the placement goes
// on describing the full window.

#include "app/commands.hpp"
#include "app/compact.hpp"
#include "app/config.hpp"
#include "app/placement.hpp"
#include "fakes.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyra {
namespace {

using nlohmann::json;
using testing::fake_monitor;
using testing::FakeWindow;

// The fixture's window starts with a 1400 by 1400 physical inner size at (100, 80), so at scale
// factor 2 the full window is 700 by 700 logical.
class Compact : public ::testing::Test {
protected:
    Compact() {
        window.frame = {20, 40};
        window.position = {100, 80}; // right edge: 100 + 1400 + 20 = 1520
    }
    // A store with no saved state yet answers a default State, so the checks never touch an empty
    // optional.
    State stored() { return store.lock()->state.value_or(State{}); }

    FakeWindow window;
    PlacementStore store;
};

TEST_F(Compact, KeepsTheTopRightCornerBothWaysAndTheFullWindowInThePlacement) {
    // The compact size is logical: 320 by 480 at scale 2 gives 640 by 960 physical, and the outer
    // width becomes 640 + 20 = 660.
    enter_compact(window, store, {320, 480});
    // The x comes from keeping the right edge at 1520: 1520 - 660 = 860. The top stays at 80.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_size 320x480", "set_position 860,80"}));
    EXPECT_EQ(window.size, (Size{640, 960}));
    // The placement still holds the full window's corner and its logical size (1400 / 2 = 700),
    // not the compact one.
    EXPECT_EQ(stored().x, 100);
    EXPECT_EQ(stored().width, 700);
    EXPECT_EQ(stored().height, 700);

    // Moved while compact: the full window's corner follows the top-right.
    window.position = {1000, 200}; // right edge: 1000 + 640 + 20 = 1660
    remember_placement(window, store);
    // The full window's outer width is 1400 + 20 = 1420, so its corner is 1660 - 1420 = 240.
    EXPECT_EQ(stored().x, 240);
    EXPECT_EQ(stored().y, 200);
    EXPECT_EQ(stored().width, 700);
    // The size saved for the monitor is also the full window's logical size, not the compact one.
    EXPECT_EQ(stored().monitors.begin()->second, (std::array<double, 2>{700, 700}));

    window.changes.clear();
    // The flag is cleared here, so the check below proves that leaving compact is what set it.
    store.placement_dirty = false;
    leave_compact(window, store);
    // The size is restored first and the corner second, at the x and y worked out while the window
    // was compact.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_size 700x700", "set_position 240,200"}));
    EXPECT_EQ(stored().x, 240);
    EXPECT_TRUE(store.placement_dirty);
    EXPECT_FALSE(store.lock()->compact);

    window.changes.clear();
    leave_compact(window, store);
    EXPECT_TRUE(window.changes.empty()) << "leaving twice changes nothing";
}

TEST_F(Compact, AMaximizedWindowIsRestoredFirstAndANewMonitorKeepsTheCompactSize) {
    // The window is maximized before entering compact, so the first change must bring it out of
    // that state.
    window.maximized = true;
    enter_compact(window, store, {320, 480});
    ASSERT_FALSE(window.changes.empty());
    EXPECT_EQ(window.changes.front(), "unmaximize");

    // DP-1's work area is 1920 by 1032 physical, since the fake takes off a 48-pixel taskbar.
    window.screens.push_back(fake_monitor("DP-1", {3840, 0, 1920, 1080}));
    // The centre of the window (4320, 480) falls on DP-1, so fitting looks at that monitor.
    window.position = {4000, 0};
    window.changes.clear();
    fit_to_monitor(window, store);
    // 640 by 960 already fits in DP-1's work area, so nothing is resized back toward the full
    // size.
    EXPECT_TRUE(window.changes.empty()) << window.changes.front();
    EXPECT_EQ(window.size, (Size{640, 960}));
}

TEST_F(Compact, TheCommandTakesOnlyAFlagAndASizeAScreenCanHold) {
    testing::FakeShell shell{host_config()};
    shell.register_single_instance([](Shell&, const auto&, const auto&) {});
    shell.register_command_handler(Commands(shell, store, {"https://orvo.example/", "language"}));
    shell.register_startup_hook([](Shell&) { return Status{}; });

    // Each case is rejected: no object, no flag, a flag that is not a boolean, a flag without a
    // size, a width of 100, a width given as text, and a height of 1e9.
    for (const json& args : {json(nullptr), json::object(), json{{"on", "yes"}}, json{{"on", true}},
                             json{{"on", true}, {"width", 100}, {"height", 480}},
                             json{{"on", true}, {"width", "320"}, {"height", 480}},
                             json{{"on", true}, {"width", 320}, {"height", 1e9}}}) {
        const auto result = shell.command("set_compact", args);
        ASSERT_FALSE(result.ok()) << args;
        EXPECT_EQ(result.error().code, ErrorCode::invalid_argument) << args;
    }
    // A rejected call must not touch the window at all.
    EXPECT_TRUE(shell.window.changes.empty());

    EXPECT_EQ(
        shell.command("set_compact", {{"on", true}, {"width", 320.4}, {"height", 480}}).value(),
        json(nullptr));
    // The fake writes the width as a whole number, so 320.4 shows as 320.
    EXPECT_EQ(shell.window.changes.front(), "set_size 320x480");
    EXPECT_EQ(shell.command("set_compact", {{"on", false}}).value(), json(nullptr));
    // Index 2 follows the set_size and set_position of entering, and brings back the full 700 by
    // 700.
    EXPECT_EQ(shell.window.changes.at(2), "set_size 700x700");
}

} // namespace
} // namespace tallyra
