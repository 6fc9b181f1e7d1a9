/*
 * Checks input before any backend sees it and routes every emitted event. Size, minimum size and
 * zoom setters reject out-of-range values with an invalid_argument error, so each *_impl only
 * receives values within bounds. emit drops repeats, then calls the listeners in the order they
 * were added, then sends the page its message.
 */
#include "shell/window.hpp"

#include "bridge/wire.hpp"

#include <cmath>
#include <string>

namespace tallyra {
namespace {

Error invalid(std::string message) {
    return {ErrorCode::invalid_argument, std::move(message)};
}

// Bounds are inclusive and NaN or infinity fails isfinite first: 0.5 and 40000 are rejected, while
// 1 and 32767 pass.
bool valid_extent(double value) {
    return std::isfinite(value) && value >= 1 && value <= Window::max_logical_extent;
}

} // namespace

Status Window::set_inner_size(Size size) {
    // Only a zero extent is refused; unlike the logical setters, no upper bound is checked here.
    if (size.width == 0 || size.height == 0) {
        return invalid("a window size needs a width and a height of at least 1");
    }
    return set_inner_size_impl(size);
}

Status Window::set_inner_size_logical(LogicalSize size) {
    if (!valid_extent(size.width) || !valid_extent(size.height)) {
        return invalid("a window size must lie between 1 and 32767 logical pixels");
    }
    return set_inner_size_logical_impl(size);
}

Status Window::set_min_inner_size_logical(LogicalSize size) {
    if (!valid_extent(size.width) || !valid_extent(size.height)) {
        return invalid("a minimum size must lie between 1 and 32767 logical pixels");
    }
    return set_min_inner_size_logical_impl(size);
}

Status Window::toggle_maximize() {
    // A failing query counts as not maximized.
    return is_maximized().value_or(false) ? unmaximize_impl() : maximize_impl();
}

Status Window::set_webview_zoom(double factor) {
    // Both ends are allowed, so 0.25 and 5 pass and 5.01 fails.
    if (!std::isfinite(factor) || factor < min_zoom || factor > max_zoom) {
        return invalid("a zoom factor must lie between 0.25 and 5");
    }
    return set_webview_zoom_impl(factor);
}

void Window::emit(const WindowEvent& event) {
    if (!dedup_.is_new(event)) {
        return;
    }
    // Listeners still run when the event has no page message.
    for (const auto& listener : listeners_) {
        listener(event);
    }
    if (const auto message = bridge::event_message(event)) {
        send_to_page_impl(*message);
    }
}

} // namespace tallyra
