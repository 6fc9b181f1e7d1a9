#pragma once
// The backend's window: a GTK 3 toplevel without system decorations holding
// one WebKitGTK web view. Its chrome (window_chrome), geometry (geometry),
// page channel (page_channel) and held keys (key_holding) are their own
// files; this is the window's queries, changes and events.

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/key_holding.hpp"
#include "shell/gtk/loop_thread.hpp"
#include "shell/gtk/page_channel.hpp"
#include "shell/page_restarts.hpp"
#include "shell/shell.hpp"
#include "shell/window.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::gtk {

class GtkWebWindow final : public Window {
public:
    // Takes one message of the page (PageChannel::Handler, with the window).
    using MessageHandler = std::function<void(Window&, const char* sender_uri, std::string_view,
                                              const Shell::SendToPage&)>;

    using Timeline = std::function<void(std::string_view moment)>;

    // `view` is already loading `page_uri`; the window loads it again when the
    // page's process dies.
    GtkWebWindow(const WindowConfig& config, WebKitWebView* view, std::string page_uri,
                 MessageHandler message_handler, std::function<void()> on_destroyed,
                 Timeline timeline);
    ~GtkWebWindow() override;
    GtkWebWindow(const GtkWebWindow&) = delete;
    GtkWebWindow& operator=(const GtkWebWindow&) = delete;
    GtkWebWindow(GtkWebWindow&&) = delete;
    GtkWebWindow& operator=(GtkWebWindow&&) = delete;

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
    void page_ready_impl() override;
    void stop_holding_keys_impl() override;
    void send_to_page_impl(const nlohmann::json& message) override;

private:
    static gboolean on_delete(GtkWidget* widget, GdkEvent* event, gpointer self);
    static void on_destroy(GtkWidget* widget, gpointer self);
    static gboolean on_configure(GtkWidget* widget, GdkEventConfigure* event, gpointer self);
    static gboolean on_window_state(GtkWidget* widget, GdkEventWindowState* event, gpointer self);
    static void on_map(GtkWidget* widget, gpointer self);
    static void on_scale_factor(GObject* object, GParamSpec* spec, gpointer self);
    static void on_content_allocated(GtkWidget* widget, GdkRectangle* allocation, gpointer self);
    static gboolean on_button_press(GtkWidget* widget, GdkEventButton* event, gpointer self);
    static gboolean on_key(GtkWidget* widget, GdkEvent* event, gpointer self);
    static void on_load_started(WebKitWebView* view, WebKitLoadEvent event, gpointer self);
    static void on_view_close(WebKitWebView* view, gpointer self);
    static gboolean on_map_event(GtkWidget* widget, GdkEvent* event, gpointer self);
    static void on_page_ended(WebKitWebView* view, WebKitWebProcessTerminationReason reason,
                              gpointer self);

    // Every query and change passes here first, so the loop-thread check
    // covers them all.
    [[nodiscard]] bool alive() const {
        expect_loop_thread("a window query or change");
        return window_ != nullptr;
    }
    // A query or change of a live window; a destroyed one answers nothing or
    // reports that it is gone.
    template <class Read> auto read_alive(Read read) const -> std::optional<decltype(read())>;
    template <class Change> Status change_alive(Change change);
    [[nodiscard]] int scale() const;
    // Mapped: placed on the screen at least once and not hidden since.
    [[nodiscard]] bool shown() const;
    [[nodiscard]] GdkWindow* native_window() const;
    void apply_min_size();
    void mark(std::string_view moment) const;

    GtkWindow* window_ = nullptr;
    WebKitWebView* view_ = nullptr;
    std::function<void()> on_destroyed_;
    bool decorated_;
    LogicalSize min_size_;
    GdkWindowState state_{};
    std::optional<Point> placed_before_shown_;
    guint32 last_press_time_ = GDK_CURRENT_TIME;
    std::string page_uri_;
    PageRestarts restarts_;
    Timeline timeline_;
    KeyHolding keys_;
    PageChannel channel_;
};

} // namespace tallyra::gtk
