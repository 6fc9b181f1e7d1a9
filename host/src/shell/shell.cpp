/*
 * Keeps the start-up order and carries the page's calls. Each register call, and run, moves
 * exactly one stage forward, so any other order throws. A page message is read and wrapped in a
 * shared Settlement that guarantees one reply. It is then checked for origin and form, and routed
 * to a window operation or to the command handler.
 */
#include "shell/shell.hpp"

#include "bridge/page_origin.hpp"
#include "bridge/router.hpp"
#include "bridge/wire.hpp"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tallyra {

// Registering the command handler before the guard finds the stage empty and throws, and a second
// call to run finds the stage running and throws.
void Shell::advance(Stage from, Stage to, const char* what) {
    if (stage_ != from) {
        throw std::logic_error(std::string("shell: ") + what + " registered out of order");
    }
    stage_ = to;
}

void Shell::register_single_instance(HandOver hand_over) {
    advance(Stage::empty, Stage::guard, "single-instance guard");
    hand_over_ = std::move(hand_over);
}

void Shell::register_command_handler(CommandHandler handler) {
    advance(Stage::guard, Stage::commands, "command handler");
    command_handler_ = std::move(handler);
}

void Shell::register_startup_hook(StartupHook hook) {
    advance(Stage::commands, Stage::hook, "start-up hook");
    startup_hook_ = std::move(hook);
}

int Shell::run() {
    advance(Stage::hook, Stage::running, "run");
    // First, so that a second start costs next to nothing.
    if (!claim_single_instance_impl()) {
        // Another instance took the start over, so this one exits with success without opening the
        // display.
        return 0;
    }
    open_display_impl();
    create_main_window_impl();
    // The hook runs after the main window exists and before the loop, so it can find windows.
    // Tasks it posts wait for the loop.
    if (const Status status = startup_hook_(*this); !status.ok()) {
        throw FatalError(status.error().message);
    }
    return run_loop_impl();
}

namespace {

// The one reply of a page call. Only the first answer counts, and a call
// whose every holder let go unanswered (a failure on the way) still settles:
// the page's promise rejects.
class Settlement {
public:
    Settlement(std::optional<std::uint64_t> id, Shell::SendToPage send)
        : id_(id), send_(std::move(send)) {}
    // When an answer already went out, settling here does nothing; otherwise the last holder
    // letting go sends the failure. A throwing send is swallowed here.
    ~Settlement() {
        try {
            settle(Error{ErrorCode::failed, "the host failed to answer"});
        } catch (...) { // NOLINT(bugprone-empty-catch): the page's view may be gone
        }
    }
    // Held only through a shared_ptr, so one object owns send_.
    Settlement(const Settlement&) = delete;
    Settlement& operator=(const Settlement&) = delete;
    Settlement(Settlement&&) = delete;
    Settlement& operator=(Settlement&&) = delete;

    void settle(const Result<nlohmann::json>& result) {
        if (!send_) {
            return;
        }
        // Clearing send_ before sending makes every later settle, including the destructor's,
        // return early.
        const auto send = std::exchange(send_, nullptr);
        send(bridge::reply_message(id_, result));
    }

private:
    std::optional<std::uint64_t> id_;
    Shell::SendToPage send_;
};

} // namespace

void Shell::handle_page_message(Window& sender, const char* sender_uri, std::string_view message,
                                SendToPage send) {
    auto incoming = bridge::read_call(message);
    // Shared, so a reply a command handler keeps for later keeps the Settlement alive. When every
    // copy of reply is gone unanswered, the call is rejected.
    const auto settlement = std::make_shared<Settlement>(incoming.id, std::move(send));
    const Reply reply = [settlement](const Result<nlohmann::json>& result) {
        settlement->settle(result);
    };
    // The bridge serves the page alone, never a document of another origin
    // that found the message channel.
    if (!bridge::is_page_origin(sender_uri, config_.page)) {
        reply(Error{ErrorCode::not_granted, "bridge call from outside the page"});
        return;
    }
    // A malformed message still gets an error reply rather than silence.
    if (!incoming.call.ok()) {
        reply(incoming.call.error());
        return;
    }
    take_page_call(sender, incoming.call.value(), reply);
}

void Shell::take_page_call(Window& sender, const bridge::Call& call, const Reply& reply) {
    if (call.kind == bridge::Call::Kind::window) {
        auto result = bridge::call_window_operation(sender, call.name, call.args,
                                                    config_.granted_window_operations);
        if (result.ok() && call.name == "show") {
            sender.page_ready();
        }
        reply(std::move(result));
        return;
    }
    // A handler that returns true has taken the reply over; an unknown name is answered here.
    if (!command_handler_(call.name, call.args, sender, reply)) {
        reply(Error{ErrorCode::unknown, "unknown command: " + call.name});
    }
}

Status Shell::open_uri(const std::string& uri) {
    // The prefix test is exact, so http, file or capitalised HTTPS addresses never reach the
    // backend.
    if (!uri.starts_with("https://")) {
        return Error{ErrorCode::invalid_argument, "only https addresses are opened"};
    }
    return open_uri_impl(uri);
}

void Shell::hand_over(const std::vector<std::string>& arguments,
                      const std::string& working_folder) {
    hand_over_(*this, arguments, working_folder);
}

} // namespace tallyra
