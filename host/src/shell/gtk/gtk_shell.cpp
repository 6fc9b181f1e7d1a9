#include "shell/gtk/gtk_shell.hpp"

#include "assets/embedded.hpp"
#include "shell/gtk/clipboard.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/desktop_theme.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/gtk_window.hpp"
#include "shell/gtk/guard.hpp"
#include "shell/gtk/loop_thread.hpp"
#include "shell/gtk/page_scheme.hpp"
#include "shell/gtk/save_dialog.hpp"
#include "shell/gtk/software_gl.hpp"
#include "shell/gtk/web_view_policy.hpp"
#include "system/posix/instance_guard.hpp"
#include "system/user_folders.hpp"

#include <array>
#include <atomic>
#include <filesystem>
#include <iostream>
#include <memory>
#include <string>
#include <utility>

#include <glib-unix.h>

namespace tallyra::gtk {

namespace {

std::string user_folder(const char* base, const std::string& identifier) {
    const GCharPtr path(g_build_filename(base, identifier.c_str(), nullptr));
    return path.get();
}

class GtkShell final : public Shell {
public:
    GtkShell(ShellConfig config, TestSeams seams)
        : Shell(std::move(config)), seams_(std::move(seams)) {}
    ~GtkShell() override {
        stop_taking_later_starts();
        main_window_.reset();
        if (loop_ != nullptr) {
            g_main_loop_unref(loop_);
        }
    }
    GtkShell(const GtkShell&) = delete;
    GtkShell& operator=(const GtkShell&) = delete;
    GtkShell(GtkShell&&) = delete;
    GtkShell& operator=(GtkShell&&) = delete;

protected:
    void open_display_impl() override;
    bool claim_single_instance_impl() override;
    void create_main_window_impl() override;
    int run_loop_impl() override;
    Window* find_window_impl(std::string_view label) override;
    void post_to_loop_impl(std::function<void()> task) override;
    void exit_impl(int code) override;
    [[nodiscard]] std::optional<std::filesystem::path> user_config_folder_impl() const override;
    [[nodiscard]] std::optional<std::filesystem::path> user_runtime_folder_impl() const override;
    Status open_uri_impl(const std::string& uri) override;
    void read_clipboard_text_impl(ClipboardText done) override;
    void save_text_file_impl(Window& parent, std::string text, std::string suggested_name,
                             SaveDone done) override;

private:
    void mark(const char* moment) const;
    void stop_taking_later_starts();
    void create_web_context();
    [[nodiscard]] WebKitWebView* create_view(WebKitSettings* settings);
    [[nodiscard]] GObjectPtr<WebKitSettings> create_settings() const;
    [[nodiscard]] GObjectPtr<WebKitUserContentManager> create_content_manager() const;
    static gboolean on_later_start(gint descriptor, GIOCondition condition, gpointer self);
    static void on_load_changed(WebKitWebView* view, WebKitLoadEvent event, gpointer self);

    TestSeams seams_;
    GMainLoop* loop_ = nullptr;
    // Both touched on the event-loop thread only. An exit asked for before
    // the loop runs is kept here, so the loop then does not start.
    int exit_code_ = 0;
    bool exit_requested_ = false;
    std::atomic<bool> loop_ended_ = false; // later exits have nothing to end
    GObjectPtr<WebKitWebContext> context_;
    GObjectPtr<WebKitUserContentManager> content_manager_;
    std::unique_ptr<PageScheme> scheme_;
    std::unique_ptr<GtkWebWindow> main_window_;
    std::unique_ptr<posix::InstanceGuard> instance_guard_;
    guint instance_watch_ = 0;
    bool gl_drivers_hidden_ = false;
};

void GtkShell::open_display_impl() {
    // X11 first, so that window positions work on Wayland desktops too
    // (through XWayland).
    gdk_set_allowed_backends("x11,*");
    g_set_prgname(config().identifier.c_str());
    g_set_application_name(config().product_name.c_str());
    claim_loop_thread(config().test.check_loop_thread);
    gl_drivers_hidden_ = hide_gl_drivers();
    if (gtk_init_check(nullptr, nullptr) == FALSE) {
        throw FatalError("cannot open the display");
    }
    mark("display open");
    loop_ = g_main_loop_new(nullptr, FALSE);
}

// Without a private runtime folder there is no guard: this start runs as
// the first, which is better than not starting at all.
bool GtkShell::claim_single_instance_impl() {
    const auto folder = user_runtime_folder();
    auto claimed = folder ? posix::InstanceGuard::claim(*folder)
                          : Result<std::unique_ptr<posix::InstanceGuard>>(
                                Error{ErrorCode::failed, "no private runtime folder"});
    if (!claimed.ok()) {
        std::cerr << "tallyra: running without the single-instance guard: "
                  << claimed.error().message << std::endl;
        return true;
    }
    if (!claimed.value()) {
        return false; // handed over to the running instance
    }
    instance_guard_ = std::move(claimed.value());
    instance_watch_ =
        g_unix_fd_add(instance_guard_->listening_descriptor(), G_IO_IN, on_later_start, this);
    return true;
}

// Once the loop has ended nothing brings the window forward: a start from
// now on waits to become the instance instead of handing over.
void GtkShell::stop_taking_later_starts() {
    if (instance_watch_ != 0) {
        g_source_remove(std::exchange(instance_watch_, 0));
    }
    if (instance_guard_) {
        instance_guard_->stop_listening();
    }
}

// A later start connected: the window comes forward, once per start.
gboolean GtkShell::on_later_start(gint /*descriptor*/, GIOCondition /*condition*/, gpointer self) {
    auto* shell = static_cast<GtkShell*>(self);
    guarded(
        "a later start",
        [shell] {
            for (int count = shell->instance_guard_->take_hand_overs(); count > 0; --count) {
                shell->hand_over({}, {});
            }
        },
        [] {});
    return G_SOURCE_CONTINUE;
}

std::optional<std::filesystem::path> GtkShell::user_config_folder_impl() const {
    const char* folder = g_get_user_config_dir();
    if (folder == nullptr || folder[0] != '/') {
        return std::nullopt;
    }
    return std::filesystem::path(folder);
}

std::optional<std::filesystem::path> GtkShell::user_runtime_folder_impl() const {
    return system::session_folder(config().identifier);
}

// The handler runs on its own; whether it found a browser is not awaited.
Status GtkShell::open_uri_impl(const std::string& uri) {
    g_app_info_launch_default_for_uri_async(uri.c_str(), nullptr, nullptr, nullptr, nullptr);
    return {};
}

void GtkShell::read_clipboard_text_impl(ClipboardText done) {
    gtk::read_clipboard_text(std::move(done));
}

void GtkShell::save_text_file_impl(Window& parent, std::string text, std::string suggested_name,
                                   SaveDone done) {
    gtk::save_text_file(parent.native_handle(), std::move(text), suggested_name,
                        config().test.save_dialog_answer, std::move(done));
}

void GtkShell::mark(const char* moment) const {
    if (config().test.timeline) {
        config().test.timeline(moment);
    }
}

void GtkShell::create_web_context() {
    const std::string& id = config().identifier;
    const std::string data = user_folder(g_get_user_data_dir(), id);
    const std::string cache = user_folder(g_get_user_cache_dir(), id);
    const GObjectPtr<WebKitWebsiteDataManager> storage(webkit_website_data_manager_new(
        "base-data-directory", data.c_str(), "base-cache-directory", cache.c_str(), nullptr));
    context_.reset(webkit_web_context_new_with_website_data_manager(storage.get()));
    // With a memory cache, the scripts fetched ahead while the parser waits
    // for the first are used; without one, each is fetched a second time.
    webkit_web_context_set_cache_model(context_.get(), WEBKIT_CACHE_MODEL_WEB_BROWSER);
    scheme_ = std::make_unique<PageScheme>(context_.get(), config().page, config().test);
}

GObjectPtr<WebKitSettings> GtkShell::create_settings() const {
    GObjectPtr<WebKitSettings> settings(webkit_settings_new());
    webkit_settings_set_enable_developer_extras(settings.get(), FALSE);
    webkit_settings_set_enable_page_cache(settings.get(), FALSE);
    webkit_settings_set_javascript_can_open_windows_automatically(settings.get(), FALSE);
    webkit_settings_set_default_charset(settings.get(), "utf-8");
    webkit_settings_set_enable_write_console_messages_to_stdout(
        settings.get(), config().test.console_to_stdout ? TRUE : FALSE);
    if (!has_gpu_render_node()) {
        webkit_settings_set_hardware_acceleration_policy(settings.get(),
                                                         WEBKIT_HARDWARE_ACCELERATION_POLICY_NEVER);
    }
    return settings;
}

GObjectPtr<WebKitUserContentManager> GtkShell::create_content_manager() const {
    GObjectPtr<WebKitUserContentManager> manager(webkit_user_content_manager_new());
    const std::string page_pattern = config().page.origin() + "/*";
    const std::array<const char*, 2> allowed = {page_pattern.c_str(), nullptr};
    const auto inject = [&](const std::string& source) {
        WebKitUserScript* script = webkit_user_script_new(
            source.c_str(), WEBKIT_USER_CONTENT_INJECT_TOP_FRAME,
            WEBKIT_USER_SCRIPT_INJECT_AT_DOCUMENT_START, allowed.data(), nullptr);
        webkit_user_content_manager_add_script(manager.get(), script);
        webkit_user_script_unref(script);
    };
    inject(std::string(assets::embedded_bridge_script()));
    for (const std::string& source : config().test.extra_user_scripts) {
        inject(source);
    }
    webkit_user_content_manager_register_script_message_handler_with_reply(manager.get(), "tallyra",
                                                                           nullptr);
    return manager;
}

WebKitWebView* GtkShell::create_view(WebKitSettings* settings) {
    const gboolean automated = seams_.automation ? TRUE : FALSE;
    auto* view = WEBKIT_WEB_VIEW(g_object_new(WEBKIT_TYPE_WEB_VIEW, "web-context", context_.get(),
                                              "settings", settings, "user-content-manager",
                                              content_manager_.get(), "is-controlled-by-automation",
                                              automated, nullptr));
    keep_on_page(view, config().page);
    if (config().test.timeline) {
        g_signal_connect(view, "load-changed", G_CALLBACK(on_load_changed), this);
    }
    return view;
}

// The page starts loading before the window is built, so that the web
// process starts while GTK is still busy.
void GtkShell::create_main_window_impl() {
    create_web_context();
    content_manager_ = create_content_manager();
    const auto settings = create_settings();
    WebKitWebView* view = create_view(settings.get());
    mark("view created");
    if (gl_drivers_hidden_) {
        unhide_gl_drivers(); // before the page's process starts
        gl_drivers_hidden_ = false;
    }
    const std::string page = config().page.origin() + "/" + config().page.entry;
    webkit_web_view_load_uri(view, page.c_str());
    main_window_ = std::make_unique<GtkWebWindow>(
        config().main_window, view, page,
        [this](Window& sender, const char* sender_uri, std::string_view message,
               const SendToPage& send) { handle_page_message(sender, sender_uri, message, send); },
        [this] { exit(0); }, config().test.timeline);
    mark("window built");
    // The page needs the desktop's colour scheme when it starts, long after
    // this: read it while its processes start.
    g_idle_add_full(
        G_PRIORITY_HIGH_IDLE,
        [](gpointer /*data*/) {
            follow_desktop_colour_scheme();
            return G_SOURCE_REMOVE;
        },
        nullptr, nullptr);
    if (seams_.automation) {
        seams_.automation(context_.get(), view);
    }
}

void GtkShell::on_load_changed(WebKitWebView* /*view*/, WebKitLoadEvent event, gpointer self) {
    const auto* shell = static_cast<GtkShell*>(self);
    guarded(
        "the start-up timeline",
        [&] {
            if (event == WEBKIT_LOAD_COMMITTED) {
                shell->mark("load committed");
            } else if (event == WEBKIT_LOAD_FINISHED) {
                shell->mark("load finished");
            }
        },
        [] {});
}

int GtkShell::run_loop_impl() {
    if (!exit_requested_) {
        g_main_loop_run(loop_);
    }
    loop_ended_ = true;
    stop_taking_later_starts();
    // The window goes as when it is closed, so that its destroyed event
    // reaches the listeners (the placement is written).
    if (main_window_) {
        main_window_->destroy();
    }
    return exit_code_;
}

Window* GtkShell::find_window_impl(std::string_view label) {
    return main_window_ && main_window_->label() == label ? main_window_.get() : nullptr;
}

// Always queued, also when the caller is the loop's own thread or the loop
// does not run yet: g_main_context_invoke would run the task at once on any
// thread that can take the context, making GTK calls off the loop thread.
void GtkShell::post_to_loop_impl(std::function<void()> task) {
    g_idle_add_full(
        G_PRIORITY_DEFAULT,
        [](gpointer data) -> gboolean {
            guarded(
                "a task posted to the event loop",
                [data] { (*static_cast<std::function<void()>*>(data))(); }, [] {});
            return G_SOURCE_REMOVE;
        },
        new std::function<void()>(std::move(task)),
        [](gpointer data) { delete static_cast<std::function<void()>*>(data); });
}

void GtkShell::exit_impl(int code) {
    if (loop_ended_) {
        return;
    }
    post_to_loop([this, code] {
        exit_code_ = code;
        exit_requested_ = true;
        if (g_main_loop_is_running(loop_) != FALSE) {
            g_main_loop_quit(loop_);
        }
    });
}

} // namespace

std::unique_ptr<Shell> make_gtk_shell(ShellConfig config, TestSeams seams) {
    return std::make_unique<GtkShell>(std::move(config), std::move(seams));
}

} // namespace tallyra::gtk
