// Tallyra's native host: one frameless window showing the embedded page.

#include "app/commands.hpp"
#include "app/config.hpp"
#include "app/placement.hpp"
#include "app/single_instance.hpp"
#include "app/startup.hpp"
#include "shell/gtk/gtk_shell.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>

#ifdef TALLYRA_TEST_BUILD
#include "test_hooks.hpp"
#endif

namespace {

tallyra::ShellConfig configuration() {
#ifdef TALLYRA_TEST_BUILD
    return tallyra::test_hooks::apply(tallyra::host_config());
#else
    return tallyra::host_config();
#endif
}

tallyra::Status startup(tallyra::Shell& shell, tallyra::PlacementStore& placement,
                        tallyra::Background& background) {
#ifdef TALLYRA_TEST_BUILD
    if (tallyra::test_hooks::fail_startup()) {
        return tallyra::Error{tallyra::ErrorCode::failed, "injected start-up failure"};
    }
#endif
    return tallyra::run_startup_hook(shell, placement, background);
}

} // namespace

int main() {
    try {
        tallyra::PlacementStore placement; // the window's last events still write it
        const auto shell = tallyra::gtk::make_gtk_shell(configuration());
        tallyra::Background background; // its threads end before the shell
        tallyra::register_single_instance(*shell);
        shell->register_command_handler(
            tallyra::Commands(*shell, placement, tallyra::command_settings()));
        shell->register_startup_hook([&placement, &background](tallyra::Shell& running) {
            return startup(running, placement, background);
        });
        return shell->run();
    } catch (const std::exception& error) {
        std::cerr << "error while running Tallyra: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}
