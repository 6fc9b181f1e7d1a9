// The placement memory and fit_to_monitor against a fake window on fake
// monitors (scale factor 2: 700 logical pixels are 1400 physical ones).

#include "app/commands.hpp"
#include "app/placement.hpp"
#include "fakes.hpp"
#include "temp_folder.hpp"

#include <chrono>
#include <condition_variable>
#include <gtest/gtest.h>
#include <mutex>
#include <thread>
#include <vector>

namespace tallyra {
namespace {

using namespace std::chrono_literals;
using testing::fake_monitor;
using testing::FakeWindow;
using testing::read_file;
using testing::TempFolder;
using testing::write_file;

// Monitor rectangles are in physical pixels. The keys below follow the form name@x,y widthxheight
// that monitor_key builds.
const Monitor kLeft = fake_monitor("HDMI-1", {0, 0, 3840, 2160});
const Monitor kRight = fake_monitor("DP-1", {3840, 0, 1920, 1080});
const std::string kLeftKey = "HDMI-1@0,0 3840x2160";
const std::string kRightKey = "DP-1@3840,0 1920x1080";

// A fake window spanning both monitors, an empty store and a state file in a temporary folder;
// restore_from writes the text to that file and restores from it.
class Placement : public ::testing::Test {
protected:
    Placement() { window.screens = {kLeft, kRight}; }

    void restore_from(const std::string& text) {
        write_file(file, text);
        restore_placement(window, store, file);
    }
    // Returns a default State when nothing is recorded, so field checks never touch an empty
    // optional.
    State stored() { return store.lock()->state.value_or(State{}); }
    std::optional<std::string> last_fitted() { return store.lock()->last_fitted_monitor; }

    TempFolder folder;
    std::filesystem::path file = folder / "nl.orvo.tallyra/window.json";
    FakeWindow window;
    PlacementStore store;
};

// With no file there is nothing to restore and nothing is recorded; the first fit then sets the
// standard size and stores it under the current monitor's key.
TEST_F(Placement, FirstRunKeepsTheCentredStandardWindowAndTheFirstFitRecordsIt) {
    restore_placement(window, store, file);
    EXPECT_TRUE(window.changes.empty());
    EXPECT_FALSE(store.lock()->state.has_value());
    EXPECT_FALSE(last_fitted().has_value());

    fit_to_monitor(window, store);
    EXPECT_EQ(window.changes, std::vector<std::string>{"set_size 700x700"});
    EXPECT_TRUE(store.placement_dirty);
    EXPECT_EQ(stored().x, 100);
    EXPECT_EQ(stored().width, 700);
    EXPECT_EQ(stored().monitors,
              (std::map<std::string, std::array<double, 2>>{{kLeftKey, {700, 700}}}));
    EXPECT_EQ(stored().v, kStateVersion);
    EXPECT_EQ(last_fitted(), kLeftKey);
}

// A saved 500x600 is below the standard size, so the window gets 700x700 logical pixels, which is
// the 1400x1400 physical size checked next at scale factor 2.
TEST_F(Placement, ASmallSavedSizeComesBackAtTheStandardSize) {
    restore_from(R"({"x":300,"y":200,"width":500,"height":600,"maximized":false})");
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_position 300,200", "set_size 700x700"}));
    EXPECT_EQ(window.size, (Size{1400, 1400}));
    EXPECT_EQ(last_fitted(), kLeftKey);
}

// The left monitor spans x 0 to 3839 and the right one x 3840 to 5759 and y 0 to 1079. A corner at
// 5639 probes x 5759 and is still on a monitor, while 5640 probes 5760 and is off. A corner at
// -120 probes x 0, while -121 probes -1. On the right monitor a corner at y 1059 probes 1079,
// while 1060 probes 1080.
TEST_F(Placement, ASavedCornerIsUsedOnlyWhileItsProbePointIsOnAMonitor) {
    struct Case {
        Point corner;
        bool positioned;
    };
    // The probe point lies 120 pixels right of and 20 below the corner.
    const std::vector<Case> cases = {
        {{5800, 100}, false},                        // right of every monitor: that monitor is gone
        {{5640, 100}, false},                        // probe at x 5760: just off the right edge
        {{5639, 100}, true},   {{-120, 100}, true},  // probe at x 0
        {{-121, 100}, false},  {{4000, 1059}, true}, // probe at y 1079 on the right monitor
        {{4000, 1060}, false},
    };
    // Each case starts from a new window and store, so no earlier restore leaks into it.
    for (const Case& c : cases) {
        FakeWindow fresh;
        fresh.screens = {kLeft, kRight};
        PlacementStore fresh_store;
        write_file(file, R"({"x":)" + std::to_string(c.corner.x) + R"(,"y":)" +
                             std::to_string(c.corner.y) +
                             R"(,"width":800,"height":750,"maximized":false})");
        restore_placement(fresh, fresh_store, file);
        ASSERT_FALSE(fresh.changes.empty());
        // A positioned restore begins with set_position to the saved corner; otherwise the window
        // is centred exactly once. Either way the saved 800x750 is applied.
        const bool moved_there = fresh.changes.front() == "set_position " +
                                                              std::to_string(c.corner.x) + "," +
                                                              std::to_string(c.corner.y);
        EXPECT_EQ(moved_there, c.positioned) << c.corner.x << "," << c.corner.y;
        EXPECT_EQ(std::count(fresh.changes.begin(), fresh.changes.end(), "center"),
                  c.positioned ? 0 : 1)
            << c.corner.x << "," << c.corner.y;
        EXPECT_NE(std::find(fresh.changes.begin(), fresh.changes.end(), "set_size 800x750"),
                  fresh.changes.end())
            << "the saved size is kept";
    }
}

TEST_F(Placement, AVanishedMonitorGivesACentredWindowAtTheSavedSize) {
    restore_from(R"({"x":6000,"y":100,"width":900,"height":800,"maximized":false})");
    EXPECT_EQ(window.changes, (std::vector<std::string>{"set_size 900x800", "center"}));
    // At scale 2 the window is 1800x1600 physical; (3840 − 1800) / 2 = 1020 and (2112 − 1600) / 2
    // = 256 in a work area 2112 high.
    EXPECT_EQ(window.position, (Point{1020, 256})); // centred in the work area
}

TEST_F(Placement, AMaximizedWindowComesBackMaximizedAndUnfitted) {
    // A maximized restore ends in maximize and never reaches the inner-size step of a fit.
    window.position = {3000, 2000}; // would be moved by a fit
    restore_from(R"({"x":3000,"y":2000,"width":700,"height":700,"maximized":true})");
    EXPECT_EQ(window.changes.back(), "maximize");
    EXPECT_EQ(std::count_if(
                  window.changes.begin(), window.changes.end(),
                  [](const std::string& change) { return change.starts_with("set_inner_size"); }),
              0);
}

TEST_F(Placement, AWindowWiderThanTheWorkAreaShrinksToItAndMovesToItsLeftEdge) {
    restore_from(R"({"x":100,"y":80,"width":2000,"height":700,"maximized":false})");
    // A width of 2000 logical is 4000 physical, more than the 3840-wide work area, so the inner
    // width drops to 3840 and x moves to 0 while y stays at 80.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_position 100,80", "set_size 2000x700",
                                        "set_inner_size 3840x1400", "set_position 0,80"}));
}

TEST_F(Placement, FittingKeepsTheFrameOutsideTheWorkArea) {
    window.frame = {20, 40};
    // The outer height overshoots by 2140 − 2112 = 28, so the inner height becomes 2100 − 28 =
    // 2072. The right edge at 3000 + 1020 = 4020 passes 3840, so x becomes 3840 − 1020 = 2820, and
    // the bottom at 500 + 2112 passes 2112, so y becomes 0.
    window.size = {1000, 2100}; // outer 1020 × 2140 on a work area 2112 high
    window.position = {3000, 500};
    fit_to_work_area(window);
    // The inner height loses what the outer height overshoots; then the
    // window moves inside the work area.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_inner_size 1000x2072", "set_position 2820,0"}));
}

TEST_F(Placement, FittingNeverShrinksBelowTheLeastSizeAndStopsOnAFailedQuery) {
    // Although the work area is only 150x100, the inner size stops at the least size of 200x200,
    // and the negative corner is pulled to 0,0.
    window.screens = {fake_monitor("tiny", {0, 0, 150, 148})}; // work area 150 × 100
    window.frame = {0, 10};
    window.position = {-50, -50};
    window.size = {400, 300};
    fit_to_work_area(window);
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_inner_size 200x200", "set_position 0,0"}));

    // If any of these four queries fails, the fit stops before making a single change, even for a
    // 9000x9000 window.
    for (const char* query : {"outer_position", "outer_size", "inner_size", "current_monitor"}) {
        FakeWindow failing;
        failing.size = {9000, 9000};
        failing.failing = {query};
        fit_to_work_area(failing);
        EXPECT_TRUE(failing.changes.empty()) << query;
    }
}

// An unknown field is ignored. The record is written back with the sizes as doubles, a monitors
// map for the fitted monitor and version 2.
TEST_F(Placement, AFileWithoutMonitorsAndVersionRestoresAndIsWrittenWithBoth) {
    restore_from(R"({"x":100,"y":80,"width":700,"height":700,"maximized":false,"extra":[1]})");
    EXPECT_EQ(last_fitted(), kLeftKey);
    remember_placement(window, store);
    store.write_now();
    EXPECT_EQ(read_file(file), R"({"x":100,"y":80,"width":700.0,"height":700.0,"maximized":false,)"
                               R"("monitors":{"HDMI-1@0,0 3840x2160":[700.0,700.0]},"v":2})");
}

// Moves while minimized neither change the record nor mark it dirty.
TEST_F(Placement, EventsWhileMinimizedRecordNothing) {
    restore_from(R"({"x":100,"y":80,"width":800,"height":700,"maximized":false})");
    const State before = stored();
    store.placement_dirty = false;
    window.minimized = true;
    window.position = {0, 0};
    remember_placement(window, store);
    EXPECT_EQ(stored(), before);
    EXPECT_FALSE(store.placement_dirty);
}

// While the window is maximized only the flag is recorded; x and width keep the last normal
// values. Afterwards 1601 / 2 = 800.5 becomes 801 and 1403 / 2 = 701.5 becomes 702.
TEST_F(Placement, ResizingWhileMaximizedKeepsTheLastNormalPlacement) {
    restore_from(R"({"x":100,"y":80,"width":800,"height":700,"maximized":false})");
    remember_placement(window, store);
    window.maximized = true;
    window.position = {0, 0};
    window.size = {3840, 2112};
    remember_placement(window, store);
    EXPECT_TRUE(stored().maximized);
    EXPECT_EQ(stored().x, 100);
    EXPECT_EQ(stored().width, 800);

    window.maximized = false;
    window.position = {40, 50};
    window.size = {1601, 1403};
    remember_placement(window, store);
    EXPECT_FALSE(stored().maximized);
    EXPECT_EQ(stored().x, 40);
    EXPECT_EQ(stored().width, 801) << "800.5 rounds away from zero";
    EXPECT_EQ(stored().height, 702);
}

// A move alone updates the corner; the per-monitor size is added only when a fit runs on that
// monitor.
TEST_F(Placement, ASizeIsKeptPerMonitorOnlyOnTheMonitorLastFitted) {
    restore_from(R"({"x":100,"y":80,"width":800,"height":700,"maximized":false})");
    window.position = {4000, 100}; // dragged to the right monitor
    remember_placement(window, store);
    EXPECT_EQ(stored().x, 4000);
    EXPECT_FALSE(stored().monitors.contains(kRightKey));

    fit_to_monitor(window, store); // the page fits it once it settles there
    EXPECT_EQ(last_fitted(), kRightKey);
    EXPECT_TRUE(stored().monitors.contains(kRightKey));
}

// The failed scale_factor query keeps the restored x and maximized flag; the version still reads
// current, because restoring had already upgraded it from 1.
TEST_F(Placement, AFailingQueryLeavesTheRecordAsItWas) {
    restore_from(R"({"x":100,"y":80,"width":800,"height":700,"maximized":true,"v":1})");
    window.maximized = false;
    window.failing = {"scale_factor"};
    window.position = {7, 7};
    remember_placement(window, store);
    EXPECT_EQ(stored().x, 100);
    EXPECT_TRUE(stored().maximized);
    EXPECT_EQ(stored().v, kStateVersion);
}

// Moves only mark the record dirty. A close request, and likewise a destroy, writes the file at
// once.
TEST_F(Placement, TheEventHookRemembersAndWritesOnClose) {
    store.lock()->path = file;
    attach_window_event_hook(window, store);
    window.position = {300, 400};
    window.fire(WindowEvent::moved({300, 400}));
    EXPECT_TRUE(store.placement_dirty);
    EXPECT_FALSE(std::filesystem::exists(file)) << "moves only update memory";

    window.fire(WindowEvent::close_requested());
    EXPECT_EQ(parse_state(read_file(file)).value_or(State{}).x, 300);

    window.position = {500, 400};
    window.fire(WindowEvent::resized({1400, 1400}));
    window.fire(WindowEvent::destroyed());
    EXPECT_EQ(parse_state(read_file(file)).value_or(State{}).x, 500);
}

// A flush to the disk can take long; moves on the loop must not wait for it.
TEST(PlacementStore, WritesOutsideTheLockTheLoopTakesOnEveryMove) {
    // The write function blocks on its own gate until may_finish is set, holding a write open
    // halfway so the test can act during it.
    std::mutex gate;
    std::condition_variable opened;
    bool writing = false;
    bool may_finish = false;
    std::vector<int> written;
    PlacementStore store([&](const std::filesystem::path&, const State& state) {
        std::unique_lock lock(gate);
        writing = true;
        opened.notify_all();
        opened.wait(lock, [&] { return may_finish; });
        written.push_back(state.x);
    });
    {
        auto record = store.lock();
        record->path = "window.json";
        record->state = State{};
        record->state->x = 1;
    }
    std::thread writer([&] { store.write_now(); });
    {
        std::unique_lock lock(gate);
        EXPECT_TRUE(opened.wait_for(lock, 10s, [&] { return writing; }));
    }
    // The loop's turn while the file is being written: it gets the record.
    bool moved = false;
    // If write_now held the record lock while writing, store.lock() here would wait for
    // may_finish, and moved would never be set within the 10 s.
    std::thread loop([&] {
        store.lock()->state->x = 2;
        const std::lock_guard lock(gate);
        moved = true;
        opened.notify_all();
    });
    {
        std::unique_lock lock(gate);
        EXPECT_TRUE(opened.wait_for(lock, 10s, [&] { return moved; })) << "the loop waited";
        may_finish = true;
    }
    opened.notify_all();
    loop.join();
    writer.join();
    // The second write must see x 2, set while the first write was still in progress.
    store.write_now();
    EXPECT_EQ(written, (std::vector<int>{1, 2})) << "each write takes the record of its turn";
}

// The writer thread looks at the record once per tick and writes only when the record is dirty.
TEST_F(Placement, TheWriterWritesOnlyAfterAChange) {
    store.lock()->path = file;
    PlacementWriter writer;
    writer.start(store);
    std::this_thread::sleep_for(PlacementWriter::tick * 3);
    EXPECT_FALSE(std::filesystem::exists(file)) << "nothing changed, nothing written";

    // remember_placement marks the record dirty. Within the deadline the writer writes x 100 and
    // clears the flag.
    remember_placement(window, store);
    const auto deadline = std::chrono::steady_clock::now() + 10s;
    while (!std::filesystem::exists(file) && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(20ms);
    }
    EXPECT_EQ(parse_state(read_file(file)).value_or(State{}).x, 100);
    EXPECT_FALSE(store.placement_dirty) << "taken back by the writer";
}

TEST(FitToMonitor, ResetsTheSizeOnlyOnANewMonitor) {
    FakeWindow window;
    window.screens = {kLeft, kRight};
    PlacementStore store;
    store.lock()->last_fitted_monitor = kLeftKey;

    // The last fitted monitor is already the left one and the window lies inside it, so nothing
    // changes.
    fit_to_monitor(window, store);
    EXPECT_TRUE(window.changes.empty()) << "same monitor, already inside";

    window.position = {4000, 100}; // dragged onto the right monitor
    window.size = {1600, 1600};
    fit_to_monitor(window, store);
    // On the new monitor the size resets to 700x700 (1400x1400 physical). The right work area is
    // 1032 high, so the inner height drops to 1032 and y moves to 0, and 1400x1032 is stored as
    // 700x516 logical.
    EXPECT_EQ(window.changes,
              (std::vector<std::string>{"set_size 700x700", "set_inner_size 1400x1032",
                                        "set_position 4000,0"}));
    EXPECT_EQ(store.lock()->state->monitors.at(kRightKey), (std::array<double, 2>{700, 516}));

    window.changes.clear();
    fit_to_monitor(window, store);
    EXPECT_TRUE(window.changes.empty()) << "a second fit on the same monitor only fits";
}

TEST(FitToMonitor, DoesNothingWhileMaximizedOrMinimized) {
    // Covers both a maximized and a minimized window; neither gets a change or a record.
    for (const bool maximized : {true, false}) {
        FakeWindow window;
        window.maximized = maximized;
        window.minimized = !maximized;
        PlacementStore store;
        fit_to_monitor(window, store);
        EXPECT_TRUE(window.changes.empty());
        EXPECT_FALSE(store.lock()->state.has_value());
        EXPECT_FALSE(store.placement_dirty);
    }
}

// With no current monitor there is no key, so the last fitted monitor is cleared and no size is
// stored or set.
TEST(FitToMonitor, WithoutAMonitorForgetsTheLastOneAndKeepsTheSize) {
    FakeWindow window;
    window.screens.clear();
    PlacementStore store;
    store.lock()->last_fitted_monitor = kLeftKey;
    fit_to_monitor(window, store);
    EXPECT_TRUE(window.changes.empty());
    EXPECT_FALSE(store.lock()->last_fitted_monitor.has_value());
    EXPECT_TRUE(store.lock()->state->monitors.empty());
}

// The key is the device name, '@', the monitor origin, a space and its width x height. An empty
// name leaves a bare '@', and a failed query gives no key at all.
TEST(MonitorKey, NamesTheMonitorByDeviceNameAndFullRectangle) {
    FakeWindow window;
    window.screens = {fake_monitor("\\\\.\\DISPLAY2", {-1920, -120, 1920, 1200})};
    EXPECT_EQ(monitor_key(window), "\\\\.\\DISPLAY2@-1920,-120 1920x1200");
    window.screens = {fake_monitor("", {0, 0, 800, 600})};
    EXPECT_EQ(monitor_key(window), "@0,0 800x600");
    window.failing = {"current_monitor"};
    EXPECT_EQ(monitor_key(window), std::nullopt);
}

} // namespace
} // namespace tallyra
