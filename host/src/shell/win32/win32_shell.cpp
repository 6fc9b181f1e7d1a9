/*
 * Runs the shell on one Win32 thread. A hidden message window receives kRunTasks and drains a
 * locked queue of tasks that any thread may post. Exits pass through that same queue, so
 * PostQuitMessage runs on the loop thread. When the loop ends, it destroys the main window and
 * returns the stored code, or throws the stored fatal error. There is a single Win32Window. When
 * the web view is enabled, its page is created asynchronously once that window exists, and a
 * failure there ends the loop with code 1.
 */
#include "shell/win32/win32_shell.hpp"

#include "shell/win32/clipboard.hpp"
#include "shell/win32/save_dialog.hpp"
#include "shell/win32/webview_runtime.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_window.hpp"
#include "system/user_folders.hpp"
#include "system/win32/instance_guard.hpp"
#include "system/win32/message_window.hpp"

#ifdef TALLYRA_WEBVIEW2
#include "shell/win32/webview2_page.hpp"
#endif

#include <atomic>
#include <deque>
#include <iostream>
#include <mutex>
#include <objbase.h>
#include <optional>
#include <shellapi.h>
#include <utility>

namespace tallyra::win32 {

namespace {

constexpr const wchar_t* kLoopClassName = L"nl.orvo.tallyra.loop";
// Tells the loop window to drain tasks_. These messages may pile up, and any that find the queue
// already empty do nothing.
constexpr UINT kRunTasks = WM_APP + 1;

class Win32Shell final : public Shell {
public:
    Win32Shell(ShellConfig config, bool with_web_view);
    ~Win32Shell() override;
    Win32Shell(const Win32Shell&) = delete;
    Win32Shell& operator=(const Win32Shell&) = delete;
    Win32Shell(Win32Shell&&) = delete;
    Win32Shell& operator=(Win32Shell&&) = delete;

protected:
    void open_display_impl() override;
    bool claim_single_instance_impl() override;
    void create_main_window_impl() override;
    int run_loop_impl() override;
    Window* find_window_impl(std::string_view label) override;
    void post_to_loop_impl(std::function<void()> task) override;
    void exit_impl(int code) override;
    [[nodiscard]] std::optional<std::filesystem::path> user_config_folder_impl() const override {
        return system::config_folder();
    }
    [[nodiscard]] std::optional<std::filesystem::path> user_runtime_folder_impl() const override {
        return system::session_folder(config().identifier);
    }
    Status open_uri_impl(const std::string& uri) override;
    void read_clipboard_text_impl(ClipboardText done) override;
    void save_text_file_impl(Window& parent, std::string text, std::string suggested_name,
                             SaveDone done) override;

private:
    static LRESULT CALLBACK loop_procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    void run_tasks();
    void start_web_view();

    bool with_web_view_;
    bool com_ready_ = false;
    HWND loop_window_ = nullptr; // takes the tasks posted to the loop
    std::mutex tasks_lock_;
    std::deque<std::function<void()>> tasks_;
    int exit_code_ = 0;
    std::atomic<bool> loop_ended_ = false; // later exits have nothing to end
    std::optional<std::string> fatal_;     // why the loop was ended, when it failed
    std::unique_ptr<InstanceGuard> instance_guard_;
    std::unique_ptr<Win32Window> main_window_;
};

// The task window exists from the start, so tasks and exits posted before
// the loop runs wait for it.
Win32Shell::Win32Shell(ShellConfig config, bool with_web_view)
    : Shell(std::move(config)), with_web_view_(with_web_view) {
    loop_window_ = create_message_window(kLoopClassName, loop_procedure, nullptr);
    if (loop_window_ == nullptr) {
        throw FatalError("the event loop's window cannot be created");
    }
    SetWindowLongPtrW(loop_window_, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
}

// The main window and the guard go first, while COM is still initialized and the loop window still
// exists. Clearing GWLP_USERDATA before DestroyWindow makes loop_procedure ignore any kRunTasks
// still in flight.
Win32Shell::~Win32Shell() {
    main_window_.reset();
    instance_guard_.reset();
    SetWindowLongPtrW(loop_window_, GWLP_USERDATA, 0);
    DestroyWindow(loop_window_);
    if (com_ready_) {
        CoUninitialize();
    }
}

// The web view's objects live in this thread's single-threaded apartment. A
// missing runtime ends the start before any window shows.
void Win32Shell::open_display_impl() {
    // com_ready_ records only a successful initialization, so the destructor calls CoUninitialize
    // only for a call that succeeded.
    com_ready_ = SUCCEEDED(CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED));
    if (with_web_view_) {
        if (const auto missing = missing_webview_runtime()) {
            throw FatalError(*missing);
        }
    }
}

// Without the guard this start runs as the first, which is better than not
// starting at all.
bool Win32Shell::claim_single_instance_impl() {
    // The result carries an error, or an empty guard when this start was handed to a running
    // instance, or the guard to keep.
    auto claimed = InstanceGuard::claim([this] { hand_over({}, {}); });
    if (!claimed.ok()) {
        std::cerr << "tallyra: running without the single-instance guard: "
                  << claimed.error().message << std::endl;
        return true;
    }
    if (!claimed.value()) {
        return false; // handed over to the running instance
    }
    instance_guard_ = std::move(claimed.value());
    return true;
}

void Win32Shell::create_main_window_impl() {
    main_window_ = std::make_unique<Win32Window>(config().main_window, [this] { exit(0); });
    if (with_web_view_) {
        start_web_view();
    }
}

void Win32Shell::start_web_view() {
#ifdef TALLYRA_WEBVIEW2
    // Page messages go to the shared handler. A failed creation stores its reason in fatal_ and
    // asks for code 1, and run_loop_impl turns that reason into a FatalError after the loop.
    create_web_view(
        *main_window_, config(),
        {[this](Window& sender, const char* sender_uri, std::string_view message,
                const SendToPage& send) { handle_page_message(sender, sender_uri, message, send); },
         [this](const std::string& error) {
             fatal_ = error;
             exit(1);
         }});
#else
    throw FatalError("this build has no web view (the WebView2 SDK was missing)");
#endif
}

int Win32Shell::run_loop_impl() {
    MSG message;
    // GetMessageW returns 0 on WM_QUIT and -1 on error, and both end the loop.
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // Set before the window is destroyed below. Otherwise the exit(0) that its destroyed callback
    // makes would queue a task that no loop would ever run.
    loop_ended_ = true;
    if (instance_guard_) {
        instance_guard_->stop_listening();
    }
    // The window goes as when it is closed, so that its destroyed event
    // reaches the listeners (the placement is written).
    if (main_window_) {
        main_window_->destroy();
    }
    if (fatal_) {
        throw FatalError(*fatal_);
    }
    return exit_code_;
}

Window* Win32Shell::find_window_impl(std::string_view label) {
    return main_window_ && main_window_->label() == label ? main_window_.get() : nullptr;
}

void Win32Shell::post_to_loop_impl(std::function<void()> task) {
    {
        const std::scoped_lock lock(tasks_lock_);
        tasks_.push_back(std::move(task));
    }
    PostMessageW(loop_window_, kRunTasks, 0, 0);
}

// A task that throws is reported and the next ones still run.
void Win32Shell::run_tasks() {
    // A task is taken under the lock but run without it. A task may therefore post further tasks
    // without deadlocking, and this same pass runs them.
    for (;;) {
        std::function<void()> task;
        {
            const std::scoped_lock lock(tasks_lock_);
            if (tasks_.empty()) {
                return;
            }
            task = std::move(tasks_.front());
            tasks_.pop_front();
        }
        try {
            task();
        } catch (const std::exception& error) {
            std::cerr << "tallyra: a task posted to the event loop failed: " << error.what()
                      << std::endl;
        }
    }
}

LRESULT CALLBACK Win32Shell::loop_procedure(HWND window, UINT message, WPARAM wparam,
                                            LPARAM lparam) {
    // The pointer is null before the constructor stores it and after the destructor clears it. In
    // those cases kRunTasks falls through to DefWindowProcW.
    auto* shell = reinterpret_cast<Win32Shell*>(GetWindowLongPtrW(window, GWLP_USERDATA));
    if (message == kRunTasks && shell != nullptr) {
        shell->run_tasks();
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

void Win32Shell::exit_impl(int code) {
    if (loop_ended_) {
        return;
    }
    // PostQuitMessage posts WM_QUIT to the calling thread's queue, so it must run on the loop
    // thread. When several exits are queued together, the last one to run sets exit_code_.
    post_to_loop([this, code] {
        exit_code_ = code;
        PostQuitMessage(code);
    });
}

// The handler runs on its own; whether it found a browser is not awaited.
Status Win32Shell::open_uri_impl(const std::string& uri) {
    const std::wstring address = to_wide(uri);
    const auto result = reinterpret_cast<INT_PTR>(
        ShellExecuteW(nullptr, L"open", address.c_str(), nullptr, nullptr, SW_SHOWNORMAL));
    // ShellExecuteW reports failure with a value of 32 or less.
    if (result <= 32) {
        return Error{ErrorCode::failed, "no program opens " + uri};
    }
    return {};
}

void Win32Shell::read_clipboard_text_impl(ClipboardText done) {
    post_to_loop([this, done = std::move(done)] {
        // The clipboard is read on the loop thread, with the main window as owner when there is
        // one, and done is called there.
        done(clipboard_text(main_window_ ? main_window_->handle() : nullptr));
    });
}

void Win32Shell::save_text_file_impl(Window& parent, std::string text, std::string suggested_name,
                                     SaveDone done) {
    // The owner handle is taken now, on the calling thread. The dialog itself then runs on the
    // loop thread.
    const auto owner = reinterpret_cast<HWND>(parent.native_handle());
    post_to_loop([this, owner, text = std::move(text), name = std::move(suggested_name),
                  done = std::move(done)] {
        done(win32::save_text_file(owner, text, name, config().test.save_dialog_answer));
    });
}

} // namespace

std::unique_ptr<Shell> make_win32_shell(ShellConfig config, bool with_web_view) {
    return std::make_unique<Win32Shell>(std::move(config), with_web_view);
}

} // namespace tallyra::win32
