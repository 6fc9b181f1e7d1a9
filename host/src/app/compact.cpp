#include "app/compact.hpp"

#include <algorithm>
#include <cmath>

namespace tallyra {

namespace {

// Resizes the window to `size` and moves it so that its right edge stays put;
// answers the new corner. The new outer width is computed rather than
// queried: the new size may not have reached the window yet.
std::optional<Point> resize_keeping_right(Window& window, LogicalSize size) {
    const auto corner = corner_keeping_right(window, size);
    (void)window.set_inner_size_logical(size);
    if (corner) {
        (void)window.set_outer_position(*corner);
    }
    return corner;
}

} // namespace

std::optional<Point> corner_keeping_right(const Window& window, LogicalSize size) {
    const auto position = window.outer_position();
    const auto outer = window.outer_size();
    const auto inner = window.inner_size();
    const auto scale = window.scale_factor();
    if (!position || !outer || !inner || !scale) {
        return std::nullopt;
    }
    const std::int64_t frame = std::int64_t{outer->width} - inner->width;
    const std::int64_t right = std::int64_t{position->x} + outer->width;
    const std::int64_t width = std::llround(size.width * *scale) + std::max<std::int64_t>(frame, 0);
    return Point{static_cast<std::int32_t>(right - width), position->y};
}

void enter_compact(Window& window, PlacementStore& store, LogicalSize size) {
    if (store.lock()->compact) {
        (void)window.set_inner_size_logical(size);
        return;
    }
    if (window.is_maximized().value_or(false)) {
        (void)window.unmaximize();
    }
    remember_placement(window, store);
    store.lock()->compact = true;
    resize_keeping_right(window, size);
}

void leave_compact(Window& window, PlacementStore& store) {
    LogicalSize full = kStandardSize;
    {
        auto record = store.lock();
        if (!record->compact) {
            return;
        }
        record->compact = false;
        if (record->state && record->state->width > 0 && record->state->height > 0) {
            full = {record->state->width, record->state->height};
        }
    }
    // The window's events record the full placement once the new size has
    // reached it; until then the file already names the new corner.
    if (const auto corner = resize_keeping_right(window, full)) {
        auto record = store.lock();
        if (record->state) {
            record->state->x = corner->x;
            record->state->y = corner->y;
            store.placement_dirty = true;
        }
    }
}

} // namespace tallyra
