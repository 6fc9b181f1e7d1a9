/*
 * Keeps the main window's placement in one locked record and carries it between the window and the
 * file. At start-up, restore_placement loads the file into the record and applies it. After that,
 * each move or resize goes through remember_placement, which updates the record and sets the dirty
 * flag. The writer thread takes that flag each tick and calls write_now, and close and destroy
 * events call write_now too, so the disk is never touched under the record lock.
 */
#include "app/placement.hpp"

#include "app/compact.hpp"
#include "system/thread_name.hpp"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdint>
#include <limits>

namespace tallyra {

namespace {

constexpr std::int64_t kMinFittedExtent = 200;
// Where a saved corner is probed for a monitor: inside the title bar.
constexpr Point kProbeOffset{120, 20};

// Saturates rather than wraps: 3000000000 becomes 2147483647.
std::int32_t to_int32(std::int64_t value) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

// Sizes compare as signed 32-bit numbers.
std::int32_t signed_extent(std::uint32_t extent) {
    return to_int32(extent);
}

// The inner extent that makes the outer one equal `fitted` while keeping the frame's size. For
// example, inner 900, outer 920 and fitted 800 give 780, and any result under 200 is raised to
// 200.
std::uint32_t fitted_extent(std::int64_t inner, std::int64_t outer, std::int64_t fitted) {
    const std::int64_t value = std::max(inner - outer + fitted, kMinFittedExtent);
    return static_cast<std::uint32_t>(
        std::clamp<std::int64_t>(value, 0, std::numeric_limits<std::uint32_t>::max()));
}

// Half-open test done in 64 bits, so the right or bottom edge of an area near the 32-bit limit
// cannot overflow.
bool contains(const Rect& area, std::int64_t x, std::int64_t y) {
    return x >= area.x && x < std::int64_t{area.x} + area.width && y >= area.y &&
           y < std::int64_t{area.y} + area.height;
}

bool on_some_monitor(const Window& window, Point corner) {
    const auto monitors = window.monitors();
    if (!monitors) {
        return false;
    }
    // A saved corner at (-10, 5) is probed at (110, 25), so a window hanging slightly past a
    // monitor's left edge still counts as on that monitor.
    const std::int64_t x = std::int64_t{corner.x} + kProbeOffset.x;
    const std::int64_t y = std::int64_t{corner.y} + kProbeOffset.y;
    return std::ranges::any_of(
        *monitors, [&](const Monitor& monitor) { return contains(monitor.full, x, y); });
}

} // namespace

// The file is written outside the record's lock: a flush to the disk can
// take long, and the loop takes that lock on every move. Writes take turns,
// each copying the record when its turn comes, so the last one written is
// never older than another.
void PlacementStore::write_now() {
    const std::lock_guard writing(writing_);
    std::optional<std::filesystem::path> path;
    std::optional<State> state;
    {
        const auto record = lock();
        path = record->path;
        state = record->state;
    }
    // Nothing is written until restore_placement has set a path and some state exists, for example
    // never when the config folder is unknown.
    if (path && state) {
        writer_(*path, *state);
    }
}

std::optional<std::string> monitor_key(const Window& window) {
    const auto monitor = window.current_monitor();
    if (!monitor) {
        return std::nullopt;
    }
    const Rect& full = monitor->full;
    return monitor->device_name + "@" + std::to_string(full.x) + "," + std::to_string(full.y) +
           " " + std::to_string(full.width) + "x" + std::to_string(full.height);
}

void fit_to_work_area(Window& window) {
    const auto monitor = window.current_monitor();
    if (!monitor) {
        return;
    }
    const Rect& work = monitor->work_area;
    const std::int32_t ww = signed_extent(work.width);
    const std::int32_t wh = signed_extent(work.height);
    const auto position = window.outer_position();
    const auto outer = window.outer_size();
    const auto inner = window.inner_size();
    if (!position || !outer || !inner) {
        return;
    }
    const std::int32_t ow = signed_extent(outer->width);
    const std::int32_t oh = signed_extent(outer->height);
    const std::int32_t ew = std::min(ww, ow);
    const std::int32_t eh = std::min(wh, oh);
    // Only an outer size larger than the work area shrinks the window; a smaller window keeps its
    // size and may only be moved.
    if (ow > ww || oh > wh) {
        (void)window.set_inner_size({fitted_extent(signed_extent(inner->width), ow, ew),
                                     fitted_extent(signed_extent(inner->height), oh, eh)});
    }
    // A work area at left 0 and 1920 wide with an 800-wide window gives x_max 1120, the last left
    // edge that keeps the right edge inside.
    const std::int32_t x_max = std::max(to_int32(std::int64_t{work.x} + ww - ew), work.x);
    const std::int32_t y_max = std::max(to_int32(std::int64_t{work.y} + wh - eh), work.y);
    // A left edge before the work area snaps to it, and one beyond x_max is pulled back to x_max.
    // The window is moved only when either coordinate changed.
    const std::int32_t x = position->x < work.x ? work.x : std::min(position->x, x_max);
    const std::int32_t y = position->y < work.y ? work.y : std::min(position->y, y_max);
    if (x != position->x || y != position->y) {
        (void)window.set_outer_position({x, y});
    }
}

void remember_placement(Window& window, PlacementStore& store) {
    if (window.is_minimized().value_or(false)) {
        return;
    }
    const bool maximized = window.is_maximized().value_or(false);
    const auto key = monitor_key(window);

    auto record = store.lock();
    // The monitor counts as changed only when both the current key and the last fitted key are
    // known and differ. In that case the size is not filed under the new monitor, though x, y,
    // width and height still update.
    const bool monitor_changed =
        key && record->last_fitted_monitor && *record->last_fitted_monitor != *key;
    // Starts from the stored state, so a maximized event keeps the last normal position and size.
    State next = record->state.value_or(State{});
    next.v = kStateVersion;
    if (maximized) {
        next.maximized = true;
    } else {
        const auto position = window.outer_position();
        const auto size = window.inner_size();
        const auto scale = window.scale_factor();
        // In compact mode width and height keep the full window's size and only the corner moves;
        // when corner_keeping_right gives none, the state is left as it was.
        if (record->compact) {
            if (const auto corner = corner_keeping_right(window, {next.width, next.height})) {
                next.x = corner->x;
                next.y = corner->y;
                next.maximized = false;
            }
        } else if (position && size && scale) {
            next.x = position->x;
            next.y = position->y;
            // The physical inner size divided by the scale factor: 1500 pixels at scale 1.5 is
            // stored as 1000 logical.
            next.width = std::round(size->width / *scale);
            next.height = std::round(size->height / *scale);
            next.maximized = false;
            if (key && !monitor_changed) {
                next.monitors[*key] = {next.width, next.height};
            }
        }
    }
    if (!record->last_fitted_monitor) {
        record->last_fitted_monitor = key;
    }
    record->state = std::move(next);
    store.placement_dirty = true;
}

void restore_placement(Window& window, PlacementStore& store,
                       std::optional<std::filesystem::path> path) {
    std::optional<State> saved;
    {
        auto record = store.lock();
        record->path = std::move(path);
        if (record->path) {
            record->state = read_placement_file(*record->path);
        }
        saved = record->state;
    }
    if (!saved) {
        return;
    }
    const bool positioned = on_some_monitor(window, {saved->x, saved->y});
    if (positioned) {
        (void)window.set_outer_position({saved->x, saved->y});
    }
    // The saved size is applied only when both values are positive, and never below 700 by 700; a
    // saved 500 by 900 restores as 700 by 900.
    if (saved->width > 0 && saved->height > 0) {
        (void)window.set_inner_size_logical({std::max(saved->width, kStandardSize.width),
                                             std::max(saved->height, kStandardSize.height)});
    }
    // Centring comes after sizing, so the window is centred at its final size.
    if (!positioned) {
        (void)window.center();
    }
    if (saved->maximized) {
        (void)window.maximize();
    } else {
        fit_to_work_area(window);
    }
    // The key is read after fitting, since centring or moving may have put the window on another
    // monitor.
    const auto key = monitor_key(window);
    store.lock()->last_fitted_monitor = key;
}

void attach_window_event_hook(Window& window, PlacementStore& store) {
    window.add_event_listener([&window, &store](const WindowEvent& event) {
        switch (event.kind) {
        case WindowEvent::Kind::moved:
        case WindowEvent::Kind::resized:
            remember_placement(window, store);
            break;
        case WindowEvent::Kind::close_requested:
        case WindowEvent::Kind::destroyed:
            store.write_now();
            break;
        default:
            break;
        }
    });
}

void PlacementWriter::start(PlacementStore& store) {
    thread_ = std::jthread([&store](const std::stop_token& stop) {
        system::name_this_thread("window-state");
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        // With a stop token, wait_for returns the predicate's value, which here is always false.
        // It therefore returns false both on each tick and on a stop request, and the explicit
        // stop check tells the two apart.
        while (!wake.wait_for(lock, stop, tick, [] { return false; }) && !stop.stop_requested()) {
            if (store.placement_dirty.exchange(false)) {
                store.write_now();
            }
        }
    });
}

} // namespace tallyra
