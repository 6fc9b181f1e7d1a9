/*
 * Wraps one GTK toplevel holding a single WebKit view and presents it to the shell as a Window.
 * The constructor builds and dresses the toplevel, adds the view and connects GTK and WebKit
 * signals to static callbacks, which turn them into WindowEvents through emit inside guarded, so a
 * listener's exception stops there. Queries and changes first check alive() and otherwise answer
 * nothing or the "the window is gone" error. Geometry is reported in physical pixels, converted
 * from GTK's logical ones with the window's integer scale factor.
 */
#include "shell/gtk/gtk_window.hpp"

#include "shell/gtk/desktop_theme.hpp"
#include "shell/gtk/geometry.hpp"
#include "shell/gtk/guard.hpp"
#include "shell/gtk/loop_thread.hpp"
#include "shell/gtk/window_chrome.hpp"
#include "shell/page_restarts.hpp"

#include <algorithm>
#include <string>
#include <utility>

namespace tallyra::gtk {

namespace {

// The error every change returns once alive() is false.
Status unavailable() {
    return Error{ErrorCode::failed, "the window is gone"};
}

} // namespace

// Wraps the read's result in an optional and answers none instead of reading when the window is
// not alive, so is_maximized_impl after the window is gone yields no value.
template <class Read>
auto GtkWebWindow::read_alive(Read read) const -> std::optional<decltype(read())> {
    if (!alive()) {
        return std::nullopt;
    }
    return read();
}

// Runs the change only while alive and reports success as an empty Status; the change itself
// cannot report failure.
template <class Change> Status GtkWebWindow::change_alive(Change change) {
    if (!alive()) {
        return unavailable();
    }
    change();
    return {};
}

// The page channel's handler is wrapped so that each message reaches the shell's handler with this
// window as the sender; keys_ and channel_ are both bound to the same view.
GtkWebWindow::GtkWebWindow(const WindowConfig& config, WebKitWebView* view, std::string page_uri,
                           MessageHandler message_handler, std::function<void()> on_destroyed,
                           Timeline timeline)
    : Window(config.label), window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))), view_(view),
      on_destroyed_(std::move(on_destroyed)), decorated_(config.decorations),
      min_size_(config.min_inner_size), page_uri_(std::move(page_uri)),
      timeline_(std::move(timeline)), keys_(view),
      channel_(view, [this, handler = std::move(message_handler)](
                         const char* uri, std::string_view message, const Shell::SendToPage& send) {
          handler(*this, uri, message, send);
      }) {
    // One colour is given to the window chrome, the view and the native window alike.
    const GdkRGBA background = to_rgba(config.background_rgba);
    dress_window(window_, config, background);
    apply_min_size();

    webkit_web_view_set_background_color(view_, &background);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    // Realizing creates the GdkWindow, which native_window() needs; before this it would be null
    // and the native background could not be set.
    gtk_widget_realize(GTK_WIDGET(window_));
    set_native_background(native_window(), background);

    auto* widget = GTK_WIDGET(window_);
    // Every handler gets this as its data, so the destructor can remove them all with one
    // disconnect-by-data per object.
    g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(widget, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(widget, "window-state-event", G_CALLBACK(on_window_state), this);
    g_signal_connect(widget, "map", G_CALLBACK(on_map), this);
    g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(on_scale_factor), this);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(on_key), this);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(on_key), this);
    g_signal_connect(widget, "map-event", G_CALLBACK(on_map_event), this);
    // Resizes are taken from the view's allocation, so the resized event reports the content's
    // size.
    g_signal_connect(view_, "size-allocate", G_CALLBACK(on_content_allocated), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_page_ended), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_started), this);
    g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
}

// When GTK destroyed the window first, on_destroy already cleared the pointers and there is
// nothing to do. Handlers are disconnected before destroying, so on_destroy does not run here: no
// destroyed event and no on_destroyed_ call come from the destructor, only from destroy().
GtkWebWindow::~GtkWebWindow() {
    if (alive()) {
        channel_.close();
        g_signal_handlers_disconnect_by_data(window_, this);
        g_signal_handlers_disconnect_by_data(view_, this);
        gtk_widget_destroy(GTK_WIDGET(window_));
    }
}

void GtkWebWindow::mark(std::string_view moment) const {
    if (timeline_) {
        timeline_(moment);
    }
}

// Goes through GTK's destroy, so on_destroy runs and listeners get the destroyed event, unlike
// when the object is only deleted.
void GtkWebWindow::destroy() {
    if (alive()) {
        gtk_widget_destroy(GTK_WIDGET(window_));
    }
}

// --- events -------------------------------------------------------------
// Listeners are the host's own C++ code; what they throw stops here.

gboolean GtkWebWindow::on_delete(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
    guarded(
        "the close request",
        [self] { static_cast<GtkWebWindow*>(self)->emit(WindowEvent::close_requested()); }, [] {});
    // Listeners are told of the request but cannot hold the window open here; GTK goes on to
    // destroy it.
    return FALSE; // close
}

// The channel and key handling are cut off and window_ and view_ cleared before listeners run, so
// nothing afterwards reaches the destroyed widgets.
void GtkWebWindow::on_destroy(GtkWidget* /*widget*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    window->channel_.close();
    window->keys_.view_gone();
    window->window_ = nullptr;
    window->view_ = nullptr;
    guarded(
        "the destroyed event", [window] { window->emit(WindowEvent::destroyed()); }, [] {});
    guarded(
        "the end of the window", [window] { window->on_destroyed_(); }, [] {});
}

gboolean GtkWebWindow::on_configure(GtkWidget* /*widget*/, GdkEventConfigure* /*event*/,
                                    gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    guarded(
        "the moved event",
        [window] {
            // Configure events come for moves and resizes alike; each reports the content's corner
            // in physical pixels, or nothing when there is no native window.
            if (const auto position = window->inner_position_impl()) {
                window->emit(WindowEvent::moved(*position));
            }
        },
        [] {});
    return FALSE;
}

void GtkWebWindow::on_content_allocated(GtkWidget* /*widget*/, GdkRectangle* allocation,
                                        gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    const int scale = window->scale();
    // An allocation of 800×600 logical pixels at scale 2 is reported as 1600×1200.
    const Size size{physical(allocation->width, scale), physical(allocation->height, scale)};
    guarded(
        "the resized event", [&] { window->emit(WindowEvent::resized(size)); }, [] {});
}

void GtkWebWindow::on_map(GtkWidget* /*widget*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    // A position set before the window was shown is applied once more on map, now through the
    // shown branch of set_outer_position_impl that keeps the toplevel's offset from the content;
    // exchange clears it so this happens only once.
    if (const auto position = std::exchange(window->placed_before_shown_, std::nullopt)) {
        (void)window->set_outer_position_impl(*position);
    }
}

gboolean GtkWebWindow::on_window_state(GtkWidget* /*widget*/, GdkEventWindowState* event,
                                       gpointer self) {
    // This cached state answers is_minimized, is_fullscreen and is_always_on_top.
    static_cast<GtkWebWindow*>(self)->state_ = event->new_window_state;
    return FALSE;
}

void GtkWebWindow::on_scale_factor(GObject* /*object*/, GParamSpec* /*spec*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    guarded(
        "the scale-changed event",
        [window] { window->emit(WindowEvent::scale_changed(window->scale())); }, [] {});
}

gboolean GtkWebWindow::on_button_press(GtkWidget* /*widget*/, GdkEventButton* event,
                                       gpointer self) {
    // The press time is kept for gtk_window_begin_move_drag in start_dragging_impl.
    static_cast<GtkWebWindow*>(self)->last_press_time_ = event->time;
    return FALSE; // the page still gets the press
}

// Whether the page comes back is the portable rule's (PageRestarts).
void GtkWebWindow::on_page_ended(WebKitWebView* /*view*/, WebKitWebProcessTerminationReason reason,
                                 gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    // Any reason other than the API call or the memory limit counts as a crash.
    const auto end =
        reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API       ? PageRestarts::End::ended_by_host
        : reason == WEBKIT_WEB_PROCESS_EXCEEDED_MEMORY_LIMIT ? PageRestarts::End::out_of_memory
                                                             : PageRestarts::End::crashed;
    // When restarts_ refuses, the page stays ended and nothing reloads it.
    if (!window->restarts_.restart_after(end)) {
        return;
    }
    guarded(
        "reloading the page",
        [window] { webkit_web_view_load_uri(window->view_, window->page_uri_.c_str()); }, [] {});
}

// Which keys wait for the page is the portable rule's (EarlyKeys).
gboolean GtkWebWindow::on_key(GtkWidget* /*widget*/, GdkEvent* event, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    // TRUE keeps the key from the page; if taking it throws, FALSE lets the key through as usual.
    return guarded(
        "holding an early key", [&] { return window->keys_.take(event) ? TRUE : FALSE; },
        [] { return FALSE; });
}

void GtkWebWindow::page_ready_impl() {
    keys_.page_asked();
}

void GtkWebWindow::stop_holding_keys_impl() {
    keys_.fallback_shown();
}

void GtkWebWindow::on_load_started(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        window->keys_.load_started();
    } else if (event == WEBKIT_LOAD_FINISHED) {
        guarded(
            "handing held keys over", [window] { window->keys_.load_finished(); }, [] {});
    }
}

// The page, or an automation session ending, asks to close the view.
void GtkWebWindow::on_view_close(WebKitWebView* /*view*/, gpointer self) {
    // gtk_window_close goes through the delete-event path, so listeners get close_requested as for
    // a user's close.
    guarded(
        "closing the view", [self] { (void)static_cast<GtkWebWindow*>(self)->close_impl(); },
        [] {});
}

gboolean GtkWebWindow::on_map_event(GtkWidget* /*widget*/, GdkEvent* /*event*/, gpointer self) {
    guarded(
        "the start-up timeline",
        [self] { static_cast<GtkWebWindow*>(self)->mark("window mapped"); }, [] {});
    return FALSE;
}

void GtkWebWindow::send_to_page_impl(const nlohmann::json& message) {
    channel_.send(message);
}

// --- queries ------------------------------------------------------------

int GtkWebWindow::scale() const {
    // A window that is gone counts as scale 1.
    return alive() ? gtk_widget_get_scale_factor(GTK_WIDGET(window_)) : 1;
}

// Callers check for a native window first; this itself does not check alive().
bool GtkWebWindow::shown() const {
    return gtk_widget_get_mapped(GTK_WIDGET(window_)) != FALSE;
}

GdkWindow* GtkWebWindow::native_window() const {
    return alive() ? gtk_widget_get_window(GTK_WIDGET(window_)) : nullptr;
}

std::optional<bool> GtkWebWindow::is_maximized_impl() const {
    return read_alive([this] { return gtk_window_is_maximized(window_) != FALSE; });
}

std::optional<bool> GtkWebWindow::is_minimized_impl() const {
    // Read from the cached window state, not asked of GTK.
    return read_alive([this] { return (state_ & GDK_WINDOW_STATE_ICONIFIED) != 0; });
}

std::optional<bool> GtkWebWindow::is_fullscreen_impl() const {
    return read_alive([this] { return (state_ & GDK_WINDOW_STATE_FULLSCREEN) != 0; });
}

std::optional<bool> GtkWebWindow::is_focused_impl() const {
    return read_alive([this] { return gtk_window_is_active(window_) != FALSE; });
}

std::optional<bool> GtkWebWindow::is_visible_impl() const {
    return read_alive([this] { return gtk_widget_get_visible(GTK_WIDGET(window_)) != FALSE; });
}

// The configured value, not asked of GTK.
std::optional<bool> GtkWebWindow::is_decorated_impl() const {
    return read_alive([this] { return decorated_; });
}

std::optional<bool> GtkWebWindow::is_resizable_impl() const {
    return read_alive([this] { return gtk_window_get_resizable(window_) != FALSE; });
}

std::optional<bool> GtkWebWindow::is_always_on_top_impl() const {
    return read_alive([this] { return (state_ & GDK_WINDOW_STATE_ABOVE) != 0; });
}

std::optional<std::string> GtkWebWindow::title_impl() const {
    if (!alive()) {
        return std::nullopt;
    }
    const char* title = gtk_window_get_title(window_);
    return std::string(title != nullptr ? title : "");
}

// The desktop's preference, whatever theme the page chose for itself.
std::optional<Theme> GtkWebWindow::theme_impl() const {
    return read_alive([] { return desktop_theme(); });
}

std::optional<double> GtkWebWindow::scale_factor_impl() const {
    return read_alive([this] { return static_cast<double>(scale()); });
}

// The page fills the whole window, so the content's corner is the visible
// corner: the inner and outer rectangles coincide.
// Before the window is first shown, it is where GTK will place it.
std::optional<Point> GtkWebWindow::inner_position_impl() const {
    GdkWindow* native = native_window();
    if (native == nullptr) {
        return std::nullopt;
    }
    const int factor = scale();
    int x = 0;
    int y = 0;
    // Before it is shown, GTK's requested toplevel position is used: (100, 50) at scale 2 gives
    // (200, 100). Once shown, the GdkWindow's screen origin plus the view's offset inside it is
    // used.
    if (!shown()) {
        gtk_window_get_position(window_, &x, &y);
        return Point{x * factor, y * factor};
    }
    gdk_window_get_origin(native, &x, &y);
    GtkAllocation content{};
    gtk_widget_get_allocation(GTK_WIDGET(view_), &content);
    return Point{(x + content.x) * factor, (y + content.y) * factor};
}

std::optional<Point> GtkWebWindow::outer_position_impl() const {
    return inner_position_impl();
}

std::optional<Size> GtkWebWindow::inner_size_impl() const {
    if (!alive()) {
        return std::nullopt;
    }
    int width = 0;
    int height = 0;
    // GTK's size in logical pixels, scaled: 800×600 at scale 2 gives 1600×1200.
    gtk_window_get_size(window_, &width, &height);
    const int factor = scale();
    return Size{physical(width, factor), physical(height, factor)};
}

std::optional<Size> GtkWebWindow::outer_size_impl() const {
    return inner_size_impl();
}

std::optional<Monitor> GtkWebWindow::current_monitor_impl() const {
    GdkWindow* native = native_window();
    if (native == nullptr) {
        return std::nullopt;
    }
    GdkDisplay* display = gdk_window_get_display(native);
    if (shown()) {
        return describe(gdk_display_get_monitor_at_window(display, native));
    }
    // The monitor nearest to the middle of where the window will be.
    const auto corner = inner_position_impl();
    const auto size = inner_size_impl();
    const int factor = scale();
    return describe(gdk_display_get_monitor_at_point(
        display, (corner->x + static_cast<int>(size->width) / 2) / factor,
        (corner->y + static_cast<int>(size->height) / 2) / factor));
}

std::optional<Monitor> GtkWebWindow::primary_monitor_impl() const {
    if (!alive()) {
        return std::nullopt;
    }
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    GdkMonitor* primary = gdk_display_get_primary_monitor(display);
    // With no primary monitor set, the display's first monitor stands in.
    return describe(primary != nullptr ? primary : gdk_display_get_monitor(display, 0));
}

std::optional<std::vector<Monitor>> GtkWebWindow::monitors_impl() const {
    if (!alive()) {
        return std::nullopt;
    }
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    std::vector<Monitor> monitors;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        // Monitors that cannot be described are left out of the list.
        if (auto monitor = describe(gdk_display_get_monitor(display, i))) {
            monitors.push_back(std::move(*monitor));
        }
    }
    return monitors;
}

std::uintptr_t GtkWebWindow::native_handle_impl() const {
    GdkWindow* native = native_window();
    // 0 when there is no native window.
    return native != nullptr ? x11_window_id(native) : 0;
}

// --- changes ------------------------------------------------------------

Status GtkWebWindow::set_inner_size_impl(Size size) {
    if (!alive()) {
        return unavailable();
    }
    // Physical to logical, as a fraction: 1600 at scale 2 gives 800.0.
    const double factor = scale();
    return set_inner_size_logical_impl({size.width / factor, size.height / factor});
}

Status GtkWebWindow::set_inner_size_logical_impl(LogicalSize size) {
    return change_alive([&] {
        // Rounded to whole logical pixels and at least 1 on each side.
        gtk_window_resize(window_, std::max(1, logical(size.width)),
                          std::max(1, logical(size.height)));
    });
}

Status GtkWebWindow::set_min_inner_size_logical_impl(LogicalSize size) {
    return change_alive([&] {
        min_size_ = size;
        apply_min_size();
    });
}

void GtkWebWindow::apply_min_size() {
    GdkGeometry hints{};
    // The stored minimum is rounded to whole logical pixels; it is applied at construction and
    // after each change.
    hints.min_width = logical(min_size_.width);
    hints.min_height = logical(min_size_.height);
    gtk_window_set_geometry_hints(window_, nullptr, &hints, GDK_HINT_MIN_SIZE);
}

Status GtkWebWindow::set_outer_position_impl(Point position) {
    const auto current = inner_position_impl();
    if (!current) {
        return unavailable();
    }
    if (!shown()) {
        // Where GTK puts the toplevel before it is shown; exact (an invisible
        // shadow around the content taken into account) once it is.
        gtk_window_move(window_, position.x / scale(), position.y / scale());
        // Kept in physical pixels so on_map can place the window again once it is shown.
        placed_before_shown_ = position;
        return {};
    }
    // gtk_window_move places the toplevel, whose corner may lie outside the
    // content (an invisible shadow); keep that offset.
    int x = 0;
    int y = 0;
    gtk_window_get_position(window_, &x, &y);
    const int factor = scale();
    // The toplevel moves by the content's logical distance to the target. With the toplevel at
    // (90, 40), the content at (200, 100), target (400, 300) and scale 2, the move goes to (190,
    // 140); integer division drops odd physical pixels.
    gtk_window_move(window_, x + (position.x - current->x) / factor,
                    y + (position.y - current->y) / factor);
    return {};
}

Status GtkWebWindow::center_impl() {
    const auto monitor = current_monitor_impl();
    const auto size = inner_size_impl();
    if (!monitor || !size) {
        return unavailable();
    }
    const Rect& area = monitor->work_area;
    // Centres in the monitor's work area: x 0, width 3840 and a window 1600 wide give x = 1120.
    // Signed arithmetic makes a window wider than the area start left of it rather than wrap
    // around.
    return set_outer_position_impl(
        {area.x +
             (static_cast<std::int32_t>(area.width) - static_cast<std::int32_t>(size->width)) / 2,
         area.y +
             (static_cast<std::int32_t>(area.height) - static_cast<std::int32_t>(size->height)) /
                 2});
}

Status GtkWebWindow::maximize_impl() {
    return change_alive([&] { gtk_window_maximize(window_); });
}

Status GtkWebWindow::unmaximize_impl() {
    return change_alive([&] { gtk_window_unmaximize(window_); });
}

Status GtkWebWindow::minimize_impl() {
    return change_alive([&] { gtk_window_iconify(window_); });
}

Status GtkWebWindow::unminimize_impl() {
    return change_alive([&] { gtk_window_deiconify(window_); });
}

Status GtkWebWindow::show_impl() {
    mark("show received");
    return change_alive([&] { gtk_widget_show(GTK_WIDGET(window_)); });
}

Status GtkWebWindow::set_focus_impl() {
    return change_alive([&] {
        // The view takes focus after presenting, so keys go to the page.
        gtk_window_present(window_);
        gtk_widget_grab_focus(GTK_WIDGET(view_));
    });
}

Status GtkWebWindow::close_impl() {
    return change_alive([&] { gtk_window_close(window_); });
}

Status GtkWebWindow::set_always_on_top_impl(bool on) {
    return change_alive([&] { gtk_window_set_keep_above(window_, on ? TRUE : FALSE); });
}

// The host draws nothing that depends on the theme (the page paints the whole
// window), and the web view's colour-scheme preference keeps following the
// desktop, so the page's automatic theme keeps working.
Status GtkWebWindow::set_theme_impl(Theme /*theme*/) {
    // Succeeds while the window is alive and changes nothing.
    return change_alive([] {});
}

Status GtkWebWindow::start_dragging_impl() {
    GdkWindow* native = native_window();
    if (native == nullptr) {
        return unavailable();
    }
    GdkDevice* pointer =
        gdk_seat_get_pointer(gdk_display_get_default_seat(gdk_window_get_display(native)));
    int x = 0;
    int y = 0;
    GdkModifierType buttons{};
    gdk_device_get_position(pointer, nullptr, &x, &y);
    // The pointer's screen position is the drag's starting point; the button state comes from the
    // window's view of the same pointer.
    gdk_window_get_device_position(native, pointer, nullptr, nullptr, &buttons);
    // A drag that starts after the button went up would stick to the pointer.
    if ((buttons & GDK_BUTTON1_MASK) == 0) {
        return {};
    }
    // Uses the time of the last press on the view, recorded by on_button_press.
    gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, x, y, last_press_time_);
    return {};
}

Status GtkWebWindow::set_webview_zoom_impl(double factor) {
    // The factor is passed to WebKit unchanged as its zoom level.
    return change_alive([&] { webkit_web_view_set_zoom_level(view_, factor); });
}

} // namespace tallyra::gtk
