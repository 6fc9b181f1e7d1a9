#pragma once
// The backend's window: a frameless Win32 window (the system shadow and
// invisible resize borders kept, rounded corners) holding the page's web
// view. It is #05070A until the page paints, created hidden and centred on
// its monitor, and never smaller than the page's minimum size. Its queries,
// changes and events are the shell's Window; the web view is a PageView
// attached once created.

#include "shell/config.hpp"
#include "shell/win32/held_keys.hpp"
#include "shell/win32/page_view.hpp"
#include "shell/window.hpp"

#include <functional>
#include <memory>
#include <optional>
#include <windows.h>

namespace tallyra::win32 {

class Win32Window final : public Window {
public:
    // The class name other processes (and tests) find the window by.
    static constexpr const wchar_t* kClassName = L"nl.orvo.tallyra.window";

    // `on_destroyed` runs once the window is gone (the loop then ends).
    Win32Window(const WindowConfig& config, std::function<void()> on_destroyed);
    ~Win32Window() override;
    Win32Window(const Win32Window&) = delete;
    Win32Window& operator=(const Win32Window&) = delete;
    Win32Window(Win32Window&&) = delete;
    Win32Window& operator=(Win32Window&&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    // The web view, laid over the client area from now on.
    void attach(std::unique_ptr<PageView> view);
    void detach() { view_.reset(); }
    // A document started or finished loading in the web view.
    void load_started() { keys_.load_started(); }
    void load_finished() { keys_.load_finished(); }
    // Destroys the window as closing it does: its events still go out.
    void destroy();

protected:
    [[nodiscard]] std::optional<bool> is_maximized_impl() const override;
    [[nodiscard]] std::optional<bool> is_minimized_impl() const override;
    [[nodiscard]] std::optional<bool> is_fullscreen_impl() const override;
    [[nodiscard]] std::optional<bool> is_focused_impl() const override;
    [[nodiscard]] std::optional<bool> is_visible_impl() const override;
    [[nodiscard]] std::optional<bool> is_decorated_impl() const override;
    [[nodiscard]] std::optional<bool> is_resizable_impl() const override;
    [[nodiscard]] std::optional<bool> is_always_on_top_impl() const override;
    [[nodiscard]] std::optional<std::string> title_impl() const override;
    [[nodiscard]] std::optional<Theme> theme_impl() const override;
    [[nodiscard]] std::optional<double> scale_factor_impl() const override;
    [[nodiscard]] std::optional<Point> inner_position_impl() const override;
    [[nodiscard]] std::optional<Point> outer_position_impl() const override;
    [[nodiscard]] std::optional<Size> inner_size_impl() const override;
    [[nodiscard]] std::optional<Size> outer_size_impl() const override;
    [[nodiscard]] std::optional<Monitor> current_monitor_impl() const override;
    [[nodiscard]] std::optional<Monitor> primary_monitor_impl() const override;
    [[nodiscard]] std::optional<std::vector<Monitor>> monitors_impl() const override;
    [[nodiscard]] std::uintptr_t native_handle_impl() const override;

    Status set_inner_size_impl(Size size) override;
    Status set_inner_size_logical_impl(LogicalSize size) override;
    Status set_min_inner_size_logical_impl(LogicalSize size) override;
    Status set_outer_position_impl(Point position) override;
    Status center_impl() override;
    Status maximize_impl() override;
    Status unmaximize_impl() override;
    Status minimize_impl() override;
    Status unminimize_impl() override;
    Status show_impl() override;
    Status set_focus_impl() override;
    Status close_impl() override;
    Status set_always_on_top_impl(bool on) override;
    Status set_theme_impl(Theme theme) override;
    Status start_dragging_impl() override;
    Status set_webview_zoom_impl(double factor) override;
    void page_ready_impl() override { keys_.page_asked(); }
    void stop_holding_keys_impl() override { keys_.fallback_shown(); }
    void send_to_page_impl(const nlohmann::json& message) override;

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(UINT message, WPARAM wparam, LPARAM lparam);
    bool on_key(UINT message, WPARAM wparam);
    void hand_keys_to_page(const std::vector<PageKey>& keys);
    void lay_out_view();
    [[nodiscard]] UINT dpi() const;
    [[nodiscard]] RECT outer_for_client(int width, int height) const;

    HWND window_ = nullptr;
    HBRUSH background_ = nullptr;
    LogicalSize minimum_logical_;
    std::optional<Theme> theme_; // set by the page; else the desktop's
    double zoom_ = 1;
    std::unique_ptr<PageView> view_;
    HeldKeys keys_;
    std::function<void()> on_destroyed_;
};

} // namespace tallyra::win32
