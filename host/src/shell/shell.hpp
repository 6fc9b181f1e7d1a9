#pragma once
// The web-view shell as the host's own code sees it: registration of the
// single-instance guard, the command handler and the start-up hook (in that
// order), the event loop, window look-up and the page's message channel.
// Backends override the *_impl members; the order of start-up lives here.

#include "shell/config.hpp"
#include "shell/result.hpp"
#include "shell/window.hpp"

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace tallyra {

namespace bridge {
struct Call;
} // namespace bridge

// A failure that ends start-up; main reports it and exits non-zero.
class FatalError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class Shell {
public:
    using HandOver = std::function<void(Shell&, const std::vector<std::string>& arguments,
                                        const std::string& working_folder)>;
    // Settles one call of the page: its answer, or the error its promise
    // rejects with. Called once, on the event-loop thread.
    using Reply = std::function<void(Result<nlohmann::json>)>;
    // Carries one message to the page's bridge (bridge/wire.hpp): the reply
    // to a call. Called once per call, on the event-loop thread.
    using SendToPage = std::function<void(const nlohmann::json& message)>;
    // Answers a command through `reply`, at once or later on the event loop,
    // and returns true; returns false when the name is none of the host's.
    // `args` is an object, or null for a call without arguments.
    using CommandHandler = std::function<bool(std::string_view name, const nlohmann::json& args,
                                              Window& sender, const Reply& reply)>;
    // The clipboard's text, or none when it holds no text.
    using ClipboardText = std::function<void(std::optional<std::string> text)>;
    // How a save through the desktop's save dialog ended.
    enum class SaveOutcome { saved, cancelled, failed };
    using SaveDone = std::function<void(SaveOutcome outcome)>;
    using StartupHook = std::function<Status(Shell&)>;

    explicit Shell(ShellConfig config) : config_(std::move(config)) {}
    virtual ~Shell() = default;
    Shell(const Shell&) = delete;
    Shell& operator=(const Shell&) = delete;
    Shell(Shell&&) = delete;
    Shell& operator=(Shell&&) = delete;

    void register_single_instance(HandOver hand_over);
    void register_command_handler(CommandHandler handler);
    void register_startup_hook(StartupHook hook);

    // Claims the single instance (a second start hands over and returns 0
    // before the display is opened), opens the display, creates the main
    // window hidden and loads the page, runs the start-up hook, then the
    // event loop. Returns the exit code; throws FatalError when start-up fails.
    int run();

    [[nodiscard]] Window* find_window(std::string_view label) { return find_window_impl(label); }
    // Queues a function to run on the event-loop thread, never at once, also
    // when called there or before the loop runs; callable from any thread.
    void post_to_loop(std::function<void()> task) { post_to_loop_impl(std::move(task)); }
    // Ends the event loop with an exit code; callable from any thread. An
    // exit asked for before the loop runs ends it as soon as it starts.
    void exit(int code) { exit_impl(code); }

    // The user's folder for settings (roaming application data elsewhere);
    // none when it cannot be resolved.
    [[nodiscard]] std::optional<std::filesystem::path> user_config_folder() const {
        return user_config_folder_impl();
    }
    // The program's private folder of this session (the single-instance
    // guard, the exit event), reachable by this user only; none when it
    // cannot be made private.
    [[nodiscard]] std::optional<std::filesystem::path> user_runtime_folder() const {
        return user_runtime_folder_impl();
    }
    // Opens a web address with the desktop's default handler; only https
    // addresses are taken.
    Status open_uri(const std::string& uri);
    // Reads the desktop clipboard's text in whichever text form its owner
    // offers, without blocking the loop; `done` runs later on the loop.
    // Event-loop thread only.
    void read_clipboard_text(ClipboardText done) { read_clipboard_text_impl(std::move(done)); }
    // Asks in the desktop's save dialog over `parent` where to save `text`
    // (`suggested_name` filled in) and writes it there, without blocking the
    // loop; `done` runs later on the loop. Event-loop thread only.
    void save_text_file(Window& parent, std::string text, std::string suggested_name,
                        SaveDone done) {
        save_text_file_impl(parent, std::move(text), std::move(suggested_name), std::move(done));
    }

    [[nodiscard]] const ShellConfig& config() const { return config_; }

protected:
    // A message posted to the host through the page of `sender`, from a
    // document at `sender_uri` (the frame that sent it where the backend can
    // tell, else the view's address; nullptr when unknown). Refused unless
    // that is the page's own origin and the message is a well-formed call;
    // a call is checked against the granted list. `send` carries the one
    // reply, now or later; a call dropped unanswered is still answered.
    void handle_page_message(Window& sender, const char* sender_uri, std::string_view message,
                             SendToPage send);
    // One call already read off the wire; `reply` settles it, once.
    void take_page_call(Window& sender, const bridge::Call& call, const Reply& reply);
    // A second start reached this instance.
    void hand_over(const std::vector<std::string>& arguments, const std::string& working_folder);

    virtual void open_display_impl() = 0;
    // False when another instance is running and has taken the start over.
    virtual bool claim_single_instance_impl() = 0;
    virtual void create_main_window_impl() = 0;
    virtual int run_loop_impl() = 0;
    virtual Window* find_window_impl(std::string_view label) = 0;
    virtual void post_to_loop_impl(std::function<void()> task) = 0;
    virtual void exit_impl(int code) = 0;
    [[nodiscard]] virtual std::optional<std::filesystem::path> user_config_folder_impl() const = 0;
    [[nodiscard]] virtual std::optional<std::filesystem::path> user_runtime_folder_impl() const = 0;
    virtual Status open_uri_impl(const std::string& uri) = 0;
    virtual void read_clipboard_text_impl(ClipboardText done) = 0;
    // A backend without a save dialog saves nothing.
    virtual void save_text_file_impl(Window& /*parent*/, std::string /*text*/,
                                     std::string /*suggested_name*/, SaveDone done) {
        done(SaveOutcome::failed);
    }

private:
    enum class Stage { empty, guard, commands, hook, running };
    void advance(Stage from, Stage to, const char* what);

    ShellConfig config_;
    Stage stage_ = Stage::empty;
    HandOver hand_over_;
    CommandHandler command_handler_;
    StartupHook startup_hook_;
};

} // namespace tallyra
