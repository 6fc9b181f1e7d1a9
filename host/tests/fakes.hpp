#pragma once
// A fake window and a fake shell: the host's portable modules run against
// them without a display. The window records every change it is asked for.

#include "shell/shell.hpp"
#include "shell/window.hpp"

#include <atomic>
#include <string>
#include <vector>

namespace tallyra::testing {

class FakeWindow final : public Window {
public:
    FakeWindow() : Window("main") {}

    std::vector<std::string> changes; // one line per change, e.g. "set_size 800x720"
    bool maximized = false;
    double scale = 2;
    Size size{1400, 1400};
    Point position{100, 80};
    Monitor monitor{"HDMI-1", {0, 0, 3840, 2160}, {0, 0, 3840, 2112}, 2};
    std::atomic<int> shows = 0;

protected:
    std::optional<bool> is_maximized_impl() const override { return maximized; }
    std::optional<bool> is_minimized_impl() const override { return false; }
    std::optional<bool> is_fullscreen_impl() const override { return false; }
    std::optional<bool> is_focused_impl() const override { return true; }
    std::optional<bool> is_visible_impl() const override { return shows > 0; }
    std::optional<bool> is_decorated_impl() const override { return false; }
    std::optional<bool> is_resizable_impl() const override { return true; }
    std::optional<bool> is_always_on_top_impl() const override { return false; }
    std::optional<std::string> title_impl() const override { return "Tallyra"; }
    std::optional<Theme> theme_impl() const override { return Theme::dark; }
    std::optional<double> scale_factor_impl() const override { return scale; }
    std::optional<Point> inner_position_impl() const override { return position; }
    std::optional<Point> outer_position_impl() const override { return position; }
    std::optional<Size> inner_size_impl() const override { return size; }
    std::optional<Size> outer_size_impl() const override { return std::nullopt; }
    std::optional<Monitor> current_monitor_impl() const override { return monitor; }
    std::optional<Monitor> primary_monitor_impl() const override { return monitor; }
    std::optional<std::vector<Monitor>> monitors_impl() const override {
        return std::vector{monitor};
    }
    std::uintptr_t native_handle_impl() const override { return 0; }

    Status set_inner_size_impl(Size to) override { return record("set_inner_size", to); }
    Status set_inner_size_logical_impl(LogicalSize to) override { return record("set_size", to); }
    Status set_min_inner_size_logical_impl(LogicalSize to) override {
        return record("set_min_size", to);
    }
    Status set_outer_position_impl(Point to) override {
        position = to;
        return record("set_position");
    }
    Status center_impl() override { return record("center"); }
    Status maximize_impl() override {
        maximized = true;
        return record("maximize");
    }
    Status unmaximize_impl() override {
        maximized = false;
        return record("unmaximize");
    }
    Status minimize_impl() override { return record("minimize"); }
    Status unminimize_impl() override { return record("unminimize"); }
    Status show_impl() override {
        ++shows;
        return record("show");
    }
    Status set_focus_impl() override { return record("set_focus"); }
    Status close_impl() override { return record("close"); }
    Status set_always_on_top_impl(bool on) override {
        return record(on ? "set_always_on_top true" : "set_always_on_top false");
    }
    Status set_theme_impl(Theme theme) override {
        return record(theme == Theme::dark ? "set_theme dark" : "set_theme light");
    }
    Status start_dragging_impl() override { return record("start_dragging"); }
    Status set_webview_zoom_impl(double factor) override {
        return record("set_zoom " + std::to_string(factor).substr(0, 4));
    }

private:
    Status record(const std::string& change) {
        changes.push_back(change);
        return {};
    }
    template <class T> Status record(const std::string& change, T to) {
        changes.push_back(change + " " + std::to_string(static_cast<long>(to.width)) + "x" +
                          std::to_string(static_cast<long>(to.height)));
        return {};
    }
};

// Runs posted tasks at once on the posting thread; has one window.
class FakeShell final : public Shell {
public:
    explicit FakeShell(ShellConfig config, bool with_window = true)
        : Shell(std::move(config)), with_window_(with_window) {}

    FakeWindow window;
    std::atomic<int> posted = 0;

    Result<nlohmann::json> message(std::string_view text) {
        return handle_page_message(window, text);
    }

protected:
    void open_display_impl() override {}
    bool claim_single_instance_impl() override { return true; }
    void create_main_window_impl() override {}
    int run_loop_impl() override { return 0; }
    Window* find_window_impl(std::string_view label) override {
        return with_window_ && label == window.label() ? &window : nullptr;
    }
    void post_to_loop_impl(std::function<void()> task) override {
        ++posted;
        task();
    }
    void exit_impl(int /*code*/) override {}

private:
    bool with_window_;
};

} // namespace tallyra::testing
