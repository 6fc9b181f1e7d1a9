#pragma once
// A fake window and a fake shell: the host's portable modules run against
// them without a display. The window keeps a plain geometry on fake monitors
// and records every change it is asked for.

#include "bridge/wire.hpp"
#include "shell/shell.hpp"
#include "shell/window.hpp"

#include <atomic>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace tallyra::testing {

inline Monitor fake_monitor(std::string name, Rect full, std::uint32_t taskbar = 48,
                            double scale = 2) {
    Rect work = full;
    work.height = full.height > taskbar ? full.height - taskbar : 0;
    return {std::move(name), full, work, scale};
}

class FakeWindow final : public Window {
public:
    FakeWindow() : Window("main") {}

    std::vector<std::string> changes; // one line per change, e.g. "set_size 800x720"
    bool maximized = false;
    bool minimized = false;
    double scale = 2;
    Size size{1400, 1400};
    Size frame{0, 0}; // what the outer size adds to the inner size
    Point position{100, 80};
    std::vector<Monitor> screens{fake_monitor("HDMI-1", {0, 0, 3840, 2160})};
    std::set<std::string> failing; // queries and changes that fail, by name
    std::atomic<int> shows = 0;
    int page_readies = 0;     // how often the page said it takes keys
    int keys_let_through = 0; // how often keys stopped being held without it

    std::vector<nlohmann::json> page_messages; // what went to the page's bridge

    void fire(const WindowEvent& event) { emit(event); }

    // The monitor holding the window's centre, else the first one (the
    // nearest, for the simple layouts of the tests).
    [[nodiscard]] std::optional<Monitor> monitor_now() const {
        const std::int64_t cx = std::int64_t{position.x} + size.width / 2;
        const std::int64_t cy = std::int64_t{position.y} + size.height / 2;
        for (const Monitor& screen : screens) {
            const Rect& r = screen.full;
            if (cx >= r.x && cx < std::int64_t{r.x} + r.width && cy >= r.y &&
                cy < std::int64_t{r.y} + r.height) {
                return screen;
            }
        }
        return screens.empty() ? std::nullopt : std::optional(screens.front());
    }

protected:
    std::optional<bool> is_maximized_impl() const override {
        return answer("is_maximized", maximized);
    }
    std::optional<bool> is_minimized_impl() const override {
        return answer("is_minimized", minimized);
    }
    std::optional<bool> is_fullscreen_impl() const override { return false; }
    std::optional<bool> is_focused_impl() const override { return true; }
    std::optional<bool> is_visible_impl() const override { return shows > 0; }
    std::optional<bool> is_decorated_impl() const override { return false; }
    std::optional<bool> is_resizable_impl() const override { return true; }
    std::optional<bool> is_always_on_top_impl() const override { return false; }
    std::optional<std::string> title_impl() const override { return "Tallyra"; }
    std::optional<Theme> theme_impl() const override { return Theme::dark; }
    std::optional<double> scale_factor_impl() const override {
        return answer("scale_factor", scale);
    }
    std::optional<Point> inner_position_impl() const override {
        return answer("inner_position", position);
    }
    std::optional<Point> outer_position_impl() const override {
        return answer("outer_position", position);
    }
    std::optional<Size> inner_size_impl() const override { return answer("inner_size", size); }
    std::optional<Size> outer_size_impl() const override {
        return answer("outer_size", Size{size.width + frame.width, size.height + frame.height});
    }
    std::optional<Monitor> current_monitor_impl() const override {
        return failing.contains("current_monitor") ? std::nullopt : monitor_now();
    }
    std::optional<Monitor> primary_monitor_impl() const override { return monitor_now(); }
    std::optional<std::vector<Monitor>> monitors_impl() const override {
        return answer("monitors", screens);
    }
    std::uintptr_t native_handle_impl() const override { return 0; }

    Status set_inner_size_impl(Size to) override {
        return change("set_inner_size", to, [&] { size = to; });
    }
    Status set_inner_size_logical_impl(LogicalSize to) override {
        return change("set_size", to, [&] {
            size = {static_cast<std::uint32_t>(std::lround(to.width * scale)),
                    static_cast<std::uint32_t>(std::lround(to.height * scale))};
        });
    }
    Status set_min_inner_size_logical_impl(LogicalSize to) override {
        return change("set_min_size", to, [] {});
    }
    Status set_outer_position_impl(Point to) override {
        return change("set_position " + std::to_string(to.x) + "," + std::to_string(to.y),
                      [&] { position = to; });
    }
    Status center_impl() override {
        return change("center", [&] {
            if (const auto screen = monitor_now()) {
                const Rect& area = screen->work_area;
                position = {area.x + (static_cast<std::int32_t>(area.width) -
                                      static_cast<std::int32_t>(size.width)) /
                                         2,
                            area.y + (static_cast<std::int32_t>(area.height) -
                                      static_cast<std::int32_t>(size.height)) /
                                         2};
            }
        });
    }
    Status maximize_impl() override {
        return change("maximize", [&] { maximized = true; });
    }
    Status unmaximize_impl() override {
        return change("unmaximize", [&] { maximized = false; });
    }
    Status minimize_impl() override {
        return change("minimize", [&] { minimized = true; });
    }
    Status unminimize_impl() override {
        return change("unminimize", [&] { minimized = false; });
    }
    Status show_impl() override {
        return change("show", [&] { ++shows; });
    }
    Status set_focus_impl() override {
        return change("set_focus", [] {});
    }
    Status close_impl() override {
        return change("close", [] {});
    }
    Status set_always_on_top_impl(bool on) override {
        return change(on ? "set_always_on_top true" : "set_always_on_top false", [] {});
    }
    Status set_theme_impl(Theme theme) override {
        return change(theme == Theme::dark ? "set_theme dark" : "set_theme light", [] {});
    }
    Status start_dragging_impl() override {
        return change("start_dragging", [] {});
    }
    Status set_webview_zoom_impl(double factor) override {
        return change("set_zoom " + std::to_string(factor).substr(0, 4), [] {});
    }
    void page_ready_impl() override { ++page_readies; }
    void stop_holding_keys_impl() override { ++keys_let_through; }
    void send_to_page_impl(const nlohmann::json& message) override {
        page_messages.push_back(message);
    }

private:
    template <class T> std::optional<T> answer(const char* name, T value) const {
        return failing.contains(name) ? std::nullopt : std::optional<T>(std::move(value));
    }
    template <class Apply> Status change(const std::string& line, Apply apply) {
        const std::string name = line.substr(0, line.find(' '));
        if (failing.contains(name)) {
            return Error{ErrorCode::failed, name + " failed"};
        }
        apply();
        changes.push_back(line);
        return {};
    }
    template <class T, class Apply> Status change(const std::string& name, T to, Apply apply) {
        return change(name + " " + std::to_string(static_cast<long>(to.width)) + "x" +
                          std::to_string(static_cast<long>(to.height)),
                      apply);
    }
};

// Queues posted tasks as the real event loop does; the test's own thread is
// the loop. Running the shell runs what is queued; run_until also waits for
// tasks that other threads post.
class FakeShell final : public Shell {
public:
    explicit FakeShell(ShellConfig config, bool with_window = true)
        : Shell(std::move(config)), with_window_(with_window) {}

    FakeWindow window;
    std::atomic<int> posted = 0;
    std::optional<std::filesystem::path> config_folder;  // none: not resolvable
    std::optional<std::filesystem::path> runtime_folder; // none: not resolvable
    std::vector<std::string> opened;                     // addresses given to open_uri
    std::optional<int> exit_code;                        // set once an exit ran on the loop
    std::optional<std::string> clipboard;                // the text a clipboard read answers
    bool exit_throws = false;                            // the loop cannot take an exit request

    // A call read off the wire and its reply; a reply that comes later
    // (through the loop) is awaited by running what is queued.
    Result<nlohmann::json> call(bridge::Call::Kind kind, const std::string& name,
                                const nlohmann::json& args = nullptr) {
        std::optional<Result<nlohmann::json>> answer;
        take_page_call(window, bridge::Call{1, kind, name, args},
                       [&answer](Result<nlohmann::json> result) {
                           if (answer) {
                               throw std::logic_error("a page call settled twice");
                           }
                           answer = std::move(result);
                       });
        if (!answer) {
            run_queued();
        }
        if (!answer) {
            throw std::logic_error("a page call left unsettled");
        }
        return std::move(*answer);
    }
    Result<nlohmann::json> window_call(const std::string& name,
                                       const nlohmann::json& args = nullptr) {
        return call(bridge::Call::Kind::window, name, args);
    }
    Result<nlohmann::json> command(const std::string& name, const nlohmann::json& args = nullptr) {
        return call(bridge::Call::Kind::command, name, args);
    }
    // A message as it comes over the wire from a document at `uri`, and the
    // replies that went back (awaited as above).
    std::vector<nlohmann::json> message(std::string_view text,
                                        const char* uri = "tallyra://localhost/index.html") {
        std::vector<nlohmann::json> replies;
        handle_page_message(window, uri, text,
                            [&replies](const nlohmann::json& reply) { replies.push_back(reply); });
        if (replies.empty()) {
            run_queued();
        }
        return replies;
    }
    void second_start() { hand_over({}, {}); }

    // Runs queued tasks, and those they post, until `done` holds or the
    // timeout passes; whether `done` holds.
    bool run_until(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
        const auto deadline = std::chrono::steady_clock::now() + timeout;
        while (true) {
            run_queued();
            if (done()) {
                return true;
            }
            std::unique_lock lock(mutex_);
            if (!wake_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) {
                return done();
            }
        }
    }
    // Runs what is queued now, and what that posts.
    void run_queued() {
        while (true) {
            std::function<void()> task;
            {
                const std::lock_guard lock(mutex_);
                if (tasks_.empty()) {
                    return;
                }
                task = std::move(tasks_.front());
                tasks_.pop_front();
            }
            task();
        }
    }
    [[nodiscard]] std::size_t queued() {
        const std::lock_guard lock(mutex_);
        return tasks_.size();
    }

protected:
    void open_display_impl() override {}
    bool claim_single_instance_impl() override { return true; }
    void create_main_window_impl() override {}
    int run_loop_impl() override {
        run_queued();
        return exit_code.value_or(0);
    }
    Window* find_window_impl(std::string_view label) override {
        return with_window_ && label == window.label() ? &window : nullptr;
    }
    void post_to_loop_impl(std::function<void()> task) override {
        const std::lock_guard lock(mutex_);
        tasks_.push_back(std::move(task));
        ++posted;
        wake_.notify_all();
    }
    void exit_impl(int code) override {
        if (exit_throws) {
            throw std::runtime_error("the loop cannot take the request");
        }
        post_to_loop([this, code] { exit_code = code; });
    }
    std::optional<std::filesystem::path> user_config_folder_impl() const override {
        return config_folder;
    }
    std::optional<std::filesystem::path> user_runtime_folder_impl() const override {
        return runtime_folder;
    }
    Status open_uri_impl(const std::string& uri) override {
        opened.push_back(uri);
        return {};
    }
    // Answers on a later turn of the loop, as the owner of a real clipboard.
    void read_clipboard_text_impl(ClipboardText done) override {
        post_to_loop([this, done = std::move(done)] { done(clipboard); });
    }

private:
    bool with_window_;
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::function<void()>> tasks_;
};

} // namespace tallyra::testing
