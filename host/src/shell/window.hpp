#pragma once
// A window of the web-view shell, as the host's own code sees it. Public
// members check their input and delegate to the *_impl members that each
// backend overrides; no platform type appears here, so the host's modules
// are tested against a fake window.

#include "shell/event_dedup.hpp"
#include "shell/result.hpp"
#include "shell/types.hpp"

#include <cstdint>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

class Window {
public:
    using EventListener = std::function<void(const WindowEvent&)>;

    explicit Window(std::string label) : label_(std::move(label)) {}
    virtual ~Window() = default;
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;
    Window(Window&&) = delete;
    Window& operator=(Window&&) = delete;

    [[nodiscard]] const std::string& label() const { return label_; }

    // Queries; std::nullopt when the platform cannot answer.
    [[nodiscard]] std::optional<bool> is_maximized() const { return is_maximized_impl(); }
    [[nodiscard]] std::optional<bool> is_minimized() const { return is_minimized_impl(); }
    [[nodiscard]] std::optional<bool> is_fullscreen() const { return is_fullscreen_impl(); }
    [[nodiscard]] std::optional<bool> is_focused() const { return is_focused_impl(); }
    [[nodiscard]] std::optional<bool> is_visible() const { return is_visible_impl(); }
    [[nodiscard]] std::optional<bool> is_decorated() const { return is_decorated_impl(); }
    [[nodiscard]] std::optional<bool> is_resizable() const { return is_resizable_impl(); }
    [[nodiscard]] std::optional<bool> is_always_on_top() const { return is_always_on_top_impl(); }
    [[nodiscard]] std::optional<std::string> title() const { return title_impl(); }
    [[nodiscard]] std::optional<Theme> theme() const { return theme_impl(); }
    [[nodiscard]] std::optional<double> scale_factor() const { return scale_factor_impl(); }
    [[nodiscard]] std::optional<Point> inner_position() const { return inner_position_impl(); }
    [[nodiscard]] std::optional<Point> outer_position() const { return outer_position_impl(); }
    [[nodiscard]] std::optional<Size> inner_size() const { return inner_size_impl(); }
    [[nodiscard]] std::optional<Size> outer_size() const { return outer_size_impl(); }
    [[nodiscard]] std::optional<Monitor> current_monitor() const { return current_monitor_impl(); }
    [[nodiscard]] std::optional<Monitor> primary_monitor() const { return primary_monitor_impl(); }
    [[nodiscard]] std::optional<std::vector<Monitor>> monitors() const { return monitors_impl(); }
    // The platform's handle of the window (an X11 window id here); 0 when none.
    [[nodiscard]] std::uintptr_t native_handle() const { return native_handle_impl(); }

    // Changes.
    Status set_inner_size(Size size);
    Status set_inner_size_logical(LogicalSize size);
    Status set_min_inner_size_logical(LogicalSize size);
    Status set_outer_position(Point position) { return set_outer_position_impl(position); }
    Status center() { return center_impl(); }
    Status maximize() { return maximize_impl(); }
    Status unmaximize() { return unmaximize_impl(); }
    Status toggle_maximize();
    Status minimize() { return minimize_impl(); }
    Status unminimize() { return unminimize_impl(); }
    Status show() { return show_impl(); }
    Status set_focus() { return set_focus_impl(); }
    Status close() { return close_impl(); }
    Status set_always_on_top(bool on) { return set_always_on_top_impl(on); }
    Status set_theme(Theme theme) { return set_theme_impl(theme); }
    Status start_dragging() { return start_dragging_impl(); }
    Status set_webview_zoom(double factor);
    // The page asked to be shown: it has wired its input and takes keys from
    // now on, including those the window held for it until then.
    void page_ready() { page_ready_impl(); }
    // The window was shown without the page asking (the fallback): the page
    // may never ask. Keys stop being held once its document has loaded, and
    // those held until then go to it, so the keyboard never stays dead.
    void stop_holding_keys() { stop_holding_keys_impl(); }

    // Moved, resized, scale changed (each once per actual change), close
    // requested and destroyed.
    void add_event_listener(EventListener listener) { listeners_.push_back(std::move(listener)); }

    static constexpr double min_zoom = 0.25;
    static constexpr double max_zoom = 5;
    static constexpr double max_logical_extent = 32767;

protected:
    // Hands an event to the listeners and, when the page receives it, to the
    // page; a move, size or scale the window already had goes nowhere.
    void emit(const WindowEvent& event);

    [[nodiscard]] virtual std::optional<bool> is_maximized_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_minimized_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_fullscreen_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_focused_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_visible_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_decorated_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_resizable_impl() const = 0;
    [[nodiscard]] virtual std::optional<bool> is_always_on_top_impl() const = 0;
    [[nodiscard]] virtual std::optional<std::string> title_impl() const = 0;
    [[nodiscard]] virtual std::optional<Theme> theme_impl() const = 0;
    [[nodiscard]] virtual std::optional<double> scale_factor_impl() const = 0;
    [[nodiscard]] virtual std::optional<Point> inner_position_impl() const = 0;
    [[nodiscard]] virtual std::optional<Point> outer_position_impl() const = 0;
    [[nodiscard]] virtual std::optional<Size> inner_size_impl() const = 0;
    [[nodiscard]] virtual std::optional<Size> outer_size_impl() const = 0;
    [[nodiscard]] virtual std::optional<Monitor> current_monitor_impl() const = 0;
    [[nodiscard]] virtual std::optional<Monitor> primary_monitor_impl() const = 0;
    [[nodiscard]] virtual std::optional<std::vector<Monitor>> monitors_impl() const = 0;
    [[nodiscard]] virtual std::uintptr_t native_handle_impl() const = 0;

    virtual Status set_inner_size_impl(Size size) = 0;
    virtual Status set_inner_size_logical_impl(LogicalSize size) = 0;
    virtual Status set_min_inner_size_logical_impl(LogicalSize size) = 0;
    virtual Status set_outer_position_impl(Point position) = 0;
    virtual Status center_impl() = 0;
    virtual Status maximize_impl() = 0;
    virtual Status unmaximize_impl() = 0;
    virtual Status minimize_impl() = 0;
    virtual Status unminimize_impl() = 0;
    virtual Status show_impl() = 0;
    virtual Status set_focus_impl() = 0;
    virtual Status close_impl() = 0;
    virtual Status set_always_on_top_impl(bool on) = 0;
    virtual Status set_theme_impl(Theme theme) = 0;
    virtual Status start_dragging_impl() = 0;
    virtual Status set_webview_zoom_impl(double factor) = 0;
    virtual void page_ready_impl() {}
    virtual void stop_holding_keys_impl() {}
    // One message for the page's bridge (a window event); a window without a
    // page drops it.
    virtual void send_to_page_impl(const nlohmann::json& /*message*/) {}

private:
    std::string label_;
    EventDedup dedup_;
    std::vector<EventListener> listeners_;
};

} // namespace tallyra
