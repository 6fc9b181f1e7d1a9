#pragma once
// The window's placement memory: where the main window stood, how large it
// was, whether it was maximized, and the last size used on each monitor.
// Restored at start-up, kept up to date by the window's events and the
// fit_to_monitor command, written to window.json by the "window-state"
// thread and when the window closes.

#include "app/window_state.hpp"
#include "shell/window.hpp"

#include <atomic>
#include <filesystem>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <thread>

namespace tallyra {

struct PlacementRecord {
    std::optional<std::filesystem::path> path; // none: the folder is not resolvable
    std::optional<std::string> last_fitted_monitor;
    std::optional<State> state;
    // The window shows the compact calculator: `state` keeps the full
    // window's size, and its corner follows the compact window's top-right.
    bool compact = false;
};

// The process's one placement record behind its one mutex, and the dirty
// mark the writer takes back.
class PlacementStore {
public:
    using Writer = std::function<void(const std::filesystem::path&, const State&)>;

    explicit PlacementStore(Writer writer = write_placement_file) : writer_(std::move(writer)) {}

    class Locked {
    public:
        explicit Locked(PlacementStore& store) : lock_(store.mutex_), record_(store.record_) {}
        PlacementRecord* operator->() const { return &record_; }
        PlacementRecord& operator*() const { return record_; }

    private:
        std::unique_lock<std::mutex> lock_;
        PlacementRecord& record_;
    };

    Locked lock() { return Locked(*this); }

    // Writes the file now when there are both a path and a state: a copy
    // taken under the lock, written after it is released. Writes follow one
    // another, never overlap.
    void write_now();

    std::atomic<bool> placement_dirty = false;

private:
    std::mutex mutex_;
    PlacementRecord record_;
    Writer writer_;
    std::mutex writing_;
};

// The window's size when it is new, and the least it is restored at.
inline constexpr LogicalSize kStandardSize{700, 700};

// The key of the window's monitor: device name, "@", left, ",", top, " ",
// width, "x", height, physical pixels. None when the monitor is not known.
std::optional<std::string> monitor_key(const Window& window);

// Shrinks and moves the window so that it lies inside its monitor's work
// area; stops without a change when a query fails.
void fit_to_work_area(Window& window);

// Records the window's placement and marks it for writing.
void remember_placement(Window& window, PlacementStore& store);

// Loads `path` (none when the folder is not resolvable) and applies the saved
// placement to the window; start-up only.
void restore_placement(Window& window, PlacementStore& store,
                       std::optional<std::filesystem::path> path);

// Remembers moves and resizes, and writes at once when the window is asked
// to close or is destroyed.
void attach_window_event_hook(Window& window, PlacementStore& store);

// The "window-state" thread: writes the file at most every half second
// after a change. Stopped and joined when it goes.
class PlacementWriter {
public:
    static constexpr std::chrono::milliseconds tick{500};

    // Throws std::system_error when the thread cannot be started.
    void start(PlacementStore& store);

private:
    std::jthread thread_;
};

} // namespace tallyra
