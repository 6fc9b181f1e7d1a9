/*
 * Builds the program around a shell from the factory and refuses a null one. It registers the
 * single-instance guard, the command handler and a start-up hook. The hook runs the optional
 * before-startup check and goes on to the shared start-up steps only when that check succeeds.
 */
#include "app/host.hpp"

#include "app/commands.hpp"
#include "app/config.hpp"
#include "app/single_instance.hpp"

#include <stdexcept>

namespace tallyra {

Host::Host(const MakeShell& make_shell, BeforeStartup before_startup)
    : shell_(make_shell()), before_startup_(std::move(before_startup)) {
    if (!shell_) {
        throw std::invalid_argument("a host needs a shell");
    }
    register_single_instance(*shell_);
    shell_->register_command_handler(Commands(*shell_, placement_, command_settings()));
    shell_->register_startup_hook([this](Shell& running) { return start(running); });
}

Status Host::start(Shell& shell) {
    if (before_startup_) {
        if (Status status = before_startup_(); !status.ok()) {
            return status;
        }
    }
    return run_startup_hook(shell, placement_, background_);
}

} // namespace tallyra
