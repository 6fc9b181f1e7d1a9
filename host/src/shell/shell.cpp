#include "shell/shell.hpp"

#include "bridge/router.hpp"

#include <string>

namespace tallyra {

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
        return 0;
    }
    open_display_impl();
    create_main_window_impl();
    if (const Status status = startup_hook_(*this); !status.ok()) {
        throw FatalError(status.error().message);
    }
    return run_loop_impl();
}

void Shell::handle_page_message(Window& sender, std::string_view message, const Reply& reply) {
    const auto parsed = bridge::parse_message(message);
    if (!parsed.ok()) {
        reply(parsed.error());
        return;
    }
    const bridge::Message& call = parsed.value();
    if (call.kind == bridge::Message::Kind::window) {
        auto result = bridge::call_window_operation(sender, call.name, call.args,
                                                    config_.granted_window_operations);
        if (result.ok() && call.name == "show") {
            sender.page_ready();
        }
        reply(std::move(result));
        return;
    }
    if (!command_handler_(call.name, sender, reply)) {
        reply(Error{ErrorCode::unknown, "unknown command: " + call.name});
    }
}

Status Shell::open_uri(const std::string& uri) {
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
