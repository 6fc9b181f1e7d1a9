#include "shell/gtk/gtk_window.hpp"

#include "bridge/router.hpp"
#include "shell/gtk/desktop_theme.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/guard.hpp"
#include "shell/gtk/loop_thread.hpp"
#include "shell/json_text.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <utility>

namespace tallyra::gtk {

namespace {

// Our window draws its own title bar and frame; the theme's solid frame for
// desktops without a compositor and its rounded title-bar corners would show
// around the page, so only the shadow is kept.
constexpr const char* kWindowCss = R"css(
window.tallyra { background-color: %s; }
window.tallyra decoration { border-radius: 0; }
window.tallyra.solid-csd { margin: 0; padding: 0; border: none; box-shadow: none; }
window.tallyra.solid-csd decoration {
  margin: 0; padding: 0; border: none; box-shadow: none; background: none;
}
)css";

GdkRGBA to_rgba(const std::array<std::uint8_t, 4>& rgba) {
    constexpr double kMax = 255.0;
    return {rgba[0] / kMax, rgba[1] / kMax, rgba[2] / kMax, rgba[3] / kMax};
}

void style_window(GtkWindow* window, const GdkRGBA& background) {
    const GCharPtr colour(gdk_rgba_to_string(&background));
    const GCharPtr css(g_strdup_printf(kWindowCss, colour.get()));
    const GObjectPtr<GtkCssProvider> provider(gtk_css_provider_new());
    gtk_css_provider_load_from_data(provider.get(), css.get(), -1, nullptr);
    GtkStyleContext* style = gtk_widget_get_style_context(GTK_WIDGET(window));
    gtk_style_context_add_class(style, "tallyra");
    gtk_style_context_add_provider_for_screen(gtk_widget_get_screen(GTK_WIDGET(window)),
                                              GTK_STYLE_PROVIDER(provider.get()),
                                              GTK_STYLE_PROVIDER_PRIORITY_APPLICATION);
}

void set_icon(GtkWindow* window, const WindowConfig& config) {
    const int side = config.icon_side;
    const auto pixels = static_cast<std::size_t>(std::max(side, 0));
    if (side <= 0 || config.icon_rgba.size() != pixels * pixels * 4) {
        return;
    }
    const GObjectPtr<GdkPixbuf> icon(gdk_pixbuf_new_from_data(config.icon_rgba.data(),
                                                              GDK_COLORSPACE_RGB, TRUE, 8, side,
                                                              side, side * 4, nullptr, nullptr));
    gtk_window_set_icon(window, icon.get());
}

// Without system decorations: a title-bar widget that is never shown makes
// GTK draw the window itself, which gives it the desktop's shadow and resize
// edges where a compositor runs, and nothing at all where none does.
void remove_decorations(GtkWindow* window, bool keep_shadow) {
    if (keep_shadow) {
        gtk_window_set_titlebar(window, gtk_event_box_new());
    } else {
        gtk_window_set_decorated(window, FALSE);
    }
}

std::uint32_t physical(int logical, int scale) {
    return static_cast<std::uint32_t>(std::max(0, logical) * scale);
}

Rect physical_rect(const GdkRectangle& area, int scale) {
    return {area.x * scale, area.y * scale, physical(area.width, scale),
            physical(area.height, scale)};
}

int logical(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

Status unavailable() {
    return Error{ErrorCode::failed, "the window is gone"};
}

constexpr const char* kUnanswered = "the host failed to answer";

// One page call, kept until the host answers it (a command may answer on a
// later turn of the loop). A call dropped unanswered, by a failure on the
// way, still settles: the page's promise rejects.
class PendingReply {
public:
    PendingReply(JSCContext* context, WebKitScriptMessageReply* reply)
        : context_(JSC_CONTEXT(g_object_ref(context))),
          reply_(webkit_script_message_reply_ref(reply)) {}
    ~PendingReply() {
        if (reply_ != nullptr) {
            webkit_script_message_reply_return_error_message(reply_, kUnanswered);
            webkit_script_message_reply_unref(reply_);
        }
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    PendingReply(PendingReply&&) = delete;
    PendingReply& operator=(PendingReply&&) = delete;

    // Only the first answer counts. Everything that can throw comes before
    // the one call that answers.
    void settle(const Result<nlohmann::json>& result) {
        if (reply_ == nullptr) {
            return;
        }
        if (!result.ok()) {
            webkit_script_message_reply_return_error_message(reply_,
                                                             result.error().message.c_str());
        } else {
            const std::string text = json_text(result.value());
            const GObjectPtr<JSCValue> answer(
                jsc_value_new_from_json(context_.get(), text.c_str()));
            webkit_script_message_reply_return_value(reply_, answer.get());
        }
        webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
    }

private:
    GObjectPtr<JSCContext> context_;
    WebKitScriptMessageReply* reply_;
};

std::optional<Monitor> describe(GdkMonitor* monitor) {
    if (monitor == nullptr) {
        return std::nullopt;
    }
    const int factor = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle full{};
    GdkRectangle work{};
    gdk_monitor_get_geometry(monitor, &full);
    gdk_monitor_get_workarea(monitor, &work);
    const char* model = gdk_monitor_get_model(monitor);
    return Monitor{model != nullptr ? model : "", physical_rect(full, factor),
                   physical_rect(work, factor), static_cast<double>(factor)};
}

} // namespace

template <class Read>
auto GtkWebWindow::read_alive(Read read) const -> std::optional<decltype(read())> {
    if (!alive()) {
        return std::nullopt;
    }
    return read();
}

template <class Change> Status GtkWebWindow::change_alive(Change change) {
    if (!alive()) {
        return unavailable();
    }
    change();
    return {};
}

GtkWebWindow::GtkWebWindow(const WindowConfig& config, WebKitWebView* view, std::string page_uri,
                           MessageHandler message_handler, std::function<void()> on_destroyed,
                           Timeline timeline)
    : Window(config.label), window_(GTK_WINDOW(gtk_window_new(GTK_WINDOW_TOPLEVEL))), view_(view),
      on_message_(std::move(message_handler)), on_destroyed_(std::move(on_destroyed)),
      decorated_(config.decorations), min_size_(config.min_inner_size),
      page_uri_(std::move(page_uri)), timeline_(std::move(timeline)) {
    const GdkRGBA background = to_rgba(config.background_rgba);
    gtk_window_set_title(window_, config.title.c_str());
    gtk_window_set_default_size(window_, logical(config.inner_size.width),
                                logical(config.inner_size.height));
    gtk_window_set_resizable(window_, config.resizable ? TRUE : FALSE);
    if (config.centered) {
        gtk_window_set_position(window_, GTK_WIN_POS_CENTER);
    }
    if (!config.decorations) {
        remove_decorations(window_, config.shadow);
    }
    style_window(window_, background);
    set_icon(window_, config);
    apply_min_size();

    webkit_web_view_set_background_color(view_, &background);
    gtk_container_add(GTK_CONTAINER(window_), GTK_WIDGET(view_));
    gtk_widget_show(GTK_WIDGET(view_));
    gtk_widget_realize(GTK_WIDGET(window_));
    set_native_background(native_window(), background);

    auto* widget = GTK_WIDGET(window_);
    g_signal_connect(widget, "delete-event", G_CALLBACK(on_delete), this);
    g_signal_connect(widget, "destroy", G_CALLBACK(on_destroy), this);
    g_signal_connect(widget, "configure-event", G_CALLBACK(on_configure), this);
    g_signal_connect(widget, "window-state-event", G_CALLBACK(on_window_state), this);
    g_signal_connect(widget, "map", G_CALLBACK(on_map), this);
    g_signal_connect(widget, "notify::scale-factor", G_CALLBACK(on_scale_factor), this);
    g_signal_connect(widget, "key-press-event", G_CALLBACK(on_key), this);
    g_signal_connect(widget, "key-release-event", G_CALLBACK(on_key), this);
    g_signal_connect(widget, "map-event", G_CALLBACK(on_map_event), this);
    g_signal_connect(view_, "size-allocate", G_CALLBACK(on_content_allocated), this);
    g_signal_connect(view_, "button-press-event", G_CALLBACK(on_button_press), this);
    g_signal_connect(view_, "web-process-terminated", G_CALLBACK(on_page_ended), this);
    g_signal_connect(view_, "load-changed", G_CALLBACK(on_load_started), this);
    g_signal_connect(view_, "close", G_CALLBACK(on_view_close), this);
    content_manager_ = webkit_web_view_get_user_content_manager(view_);
    message_handler_id_ =
        g_signal_connect(content_manager_, "script-message-with-reply-received::tallyra",
                         G_CALLBACK(on_message), this);
}

GtkWebWindow::~GtkWebWindow() {
    for (GdkEvent* event : held_keys_) {
        gdk_event_free(event);
    }
    if (alive()) {
        g_signal_handler_disconnect(content_manager_, message_handler_id_);
        g_signal_handlers_disconnect_by_data(window_, this);
        g_signal_handlers_disconnect_by_data(view_, this);
        gtk_widget_destroy(GTK_WIDGET(window_));
    }
}

const char* GtkWebWindow::current_uri() const {
    return alive() ? webkit_web_view_get_uri(view_) : nullptr;
}

void GtkWebWindow::mark(std::string_view moment) const {
    if (timeline_) {
        timeline_(moment);
    }
}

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
    return FALSE; // close
}

void GtkWebWindow::on_destroy(GtkWidget* /*widget*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    g_signal_handler_disconnect(window->content_manager_, window->message_handler_id_);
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
            if (const auto position = window->inner_position_impl();
                position && position != window->last_position_) {
                window->last_position_ = position;
                window->emit_to_all(WindowEvent::moved(*position));
            }
        },
        [] {});
    return FALSE;
}

void GtkWebWindow::on_content_allocated(GtkWidget* /*widget*/, GdkRectangle* allocation,
                                        gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    const int scale = window->scale();
    const Size size{physical(allocation->width, scale), physical(allocation->height, scale)};
    if (size != window->last_size_) {
        window->last_size_ = size;
        guarded(
            "the resized event", [&] { window->emit_to_all(WindowEvent::resized(size)); }, [] {});
    }
}

void GtkWebWindow::on_map(GtkWidget* /*widget*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    if (const auto position = std::exchange(window->placed_before_shown_, std::nullopt)) {
        (void)window->set_outer_position_impl(*position);
    }
}

gboolean GtkWebWindow::on_window_state(GtkWidget* /*widget*/, GdkEventWindowState* event,
                                       gpointer self) {
    static_cast<GtkWebWindow*>(self)->state_ = event->new_window_state;
    return FALSE;
}

void GtkWebWindow::on_scale_factor(GObject* /*object*/, GParamSpec* /*spec*/, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    guarded(
        "the scale-changed event",
        [window] { window->emit_to_all(WindowEvent::scale_changed(window->scale())); }, [] {});
}

gboolean GtkWebWindow::on_button_press(GtkWidget* /*widget*/, GdkEventButton* event,
                                       gpointer self) {
    static_cast<GtkWebWindow*>(self)->last_press_time_ = event->time;
    return FALSE; // the page still gets the press
}

// A crashed page process would leave an empty window; the page comes back
// with its state from local storage. A page that keeps crashing is left be.
void GtkWebWindow::on_page_ended(WebKitWebView* /*view*/, WebKitWebProcessTerminationReason reason,
                                 gpointer self) {
    constexpr int kMaxRestarts = 3;
    auto* window = static_cast<GtkWebWindow*>(self);
    if (reason == WEBKIT_WEB_PROCESS_TERMINATED_BY_API || window->page_restarts_ >= kMaxRestarts) {
        return;
    }
    ++window->page_restarts_;
    guarded(
        "reloading the page",
        [window] { webkit_web_view_load_uri(window->view_, window->page_uri_.c_str()); }, [] {});
}

// Keys typed before the page has wired its input (while it loads, or once
// the fallback has shown the window early) would be lost; they wait here
// until the page asks to be shown.
gboolean GtkWebWindow::on_key(GtkWidget* /*widget*/, GdkEvent* event, gpointer self) {
    constexpr std::size_t kMaxHeldKeys = 256;
    auto* window = static_cast<GtkWebWindow*>(self);
    if (window->page_ready_) {
        return FALSE;
    }
    return guarded(
        "holding an early key",
        [&] {
            if (window->held_keys_.size() < kMaxHeldKeys) {
                window->held_keys_.push_back(gdk_event_copy(event));
            }
            return TRUE;
        },
        [] { return FALSE; });
}

void GtkWebWindow::page_ready_impl() {
    if (page_ready_) {
        return;
    }
    page_ready_ = true;
    while (!held_keys_.empty()) {
        GdkEvent* event = held_keys_.front();
        held_keys_.pop_front();
        if (alive()) {
            gtk_widget_event(GTK_WIDGET(view_), event);
        }
        gdk_event_free(event);
    }
}

void GtkWebWindow::stop_holding_keys_impl() {
    hold_only_while_loading_ = true;
    if (page_loaded_) {
        page_ready_impl();
    }
}

// A new document has not wired its input yet. Once it has loaded without
// asking, after the fallback showed the window, it gets the keys anyway.
void GtkWebWindow::on_load_started(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer self) {
    auto* window = static_cast<GtkWebWindow*>(self);
    if (event == WEBKIT_LOAD_STARTED) {
        window->page_ready_ = false;
        window->page_loaded_ = false;
    } else if (event == WEBKIT_LOAD_FINISHED) {
        window->page_loaded_ = true;
        if (window->hold_only_while_loading_) {
            guarded(
                "handing held keys over", [window] { window->page_ready_impl(); }, [] {});
        }
    }
}

// The page, or an automation session ending, asks to close the view.
void GtkWebWindow::on_view_close(WebKitWebView* /*view*/, gpointer self) {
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

// A call the host fails on still settles: the page's promise rejects.
gboolean GtkWebWindow::on_message(WebKitUserContentManager* /*manager*/, JSCValue* message,
                                  WebKitScriptMessageReply* reply, gpointer self) {
    bool taken = false;
    guarded(
        "a call from the page",
        [&] {
            auto pending = std::make_shared<PendingReply>(jsc_value_get_context(message), reply);
            taken = true;
            static_cast<GtkWebWindow*>(self)->take_call(
                message,
                [pending](const Result<nlohmann::json>& result) { pending->settle(result); });
        },
        [&] {
            if (!taken) {
                webkit_script_message_reply_return_error_message(reply, kUnanswered);
            }
        });
    return TRUE;
}

void GtkWebWindow::take_call(JSCValue* message, const Shell::Reply& reply) {
    const GCharPtr text(jsc_value_to_json(message, 0));
    on_message_(*this, text ? text.get() : "", reply);
}

void GtkWebWindow::emit_to_all(const WindowEvent& event) {
    emit(event);
    if (const auto script = bridge::page_event_script(event); script && view_ != nullptr) {
        webkit_web_view_evaluate_javascript(view_, script->c_str(), -1, nullptr, nullptr, nullptr,
                                            nullptr, nullptr);
    }
}

// --- queries ------------------------------------------------------------

int GtkWebWindow::scale() const {
    return alive() ? gtk_widget_get_scale_factor(GTK_WIDGET(window_)) : 1;
}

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
    return describe(primary != nullptr ? primary : gdk_display_get_monitor(display, 0));
}

std::optional<std::vector<Monitor>> GtkWebWindow::monitors_impl() const {
    if (!alive()) {
        return std::nullopt;
    }
    GdkDisplay* display = gtk_widget_get_display(GTK_WIDGET(window_));
    std::vector<Monitor> monitors;
    for (int i = 0; i < gdk_display_get_n_monitors(display); ++i) {
        if (auto monitor = describe(gdk_display_get_monitor(display, i))) {
            monitors.push_back(std::move(*monitor));
        }
    }
    return monitors;
}

std::uintptr_t GtkWebWindow::native_handle_impl() const {
    GdkWindow* native = native_window();
    return native != nullptr ? x11_window_id(native) : 0;
}

// --- changes ------------------------------------------------------------

Status GtkWebWindow::set_inner_size_impl(Size size) {
    if (!alive()) {
        return unavailable();
    }
    const double factor = scale();
    return set_inner_size_logical_impl({size.width / factor, size.height / factor});
}

Status GtkWebWindow::set_inner_size_logical_impl(LogicalSize size) {
    return change_alive([&] {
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
        placed_before_shown_ = position;
        return {};
    }
    // gtk_window_move places the toplevel, whose corner may lie outside the
    // content (an invisible shadow); keep that offset.
    int x = 0;
    int y = 0;
    gtk_window_get_position(window_, &x, &y);
    const int factor = scale();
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
    gdk_window_get_device_position(native, pointer, nullptr, nullptr, &buttons);
    // A drag that starts after the button went up would stick to the pointer.
    if ((buttons & GDK_BUTTON1_MASK) == 0) {
        return {};
    }
    gtk_window_begin_move_drag(window_, GDK_BUTTON_PRIMARY, x, y, last_press_time_);
    return {};
}

Status GtkWebWindow::set_webview_zoom_impl(double factor) {
    return change_alive([&] { webkit_web_view_set_zoom_level(view_, factor); });
}

} // namespace tallyra::gtk
