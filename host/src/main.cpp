// Tallyra's native host: one frameless window showing the embedded page.

#include "app/commands.hpp"
#include "app/config.hpp"
#include "app/placement.hpp"
#include "app/single_instance.hpp"
#include "app/startup.hpp"
#include "shell/gtk/gtk_shell.hpp"

#include <cstdlib>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>

#ifdef TALLYRA_TEST_BUILD
#include "test_hooks.hpp"

#include <span>
#endif

namespace {

tallyra::Status startup(tallyra::Shell& shell, tallyra::PlacementStore& placement,
                        tallyra::Background& background) {
#ifdef TALLYRA_TEST_BUILD
    if (tallyra::test_hooks::fail_startup()) {
        return tallyra::Error{tallyra::ErrorCode::failed, "injected start-up failure"};
    }
#endif
    return tallyra::run_startup_hook(shell, placement, background);
}

int run(const std::function<std::unique_ptr<tallyra::Shell>()>& make_shell) {
    try {
        tallyra::PlacementStore placement; // the window's last events still write it
        const auto shell = make_shell();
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

} // namespace

#ifdef TALLYRA_TEST_BUILD
int main(int argc, char** argv) {
    tallyra::test_hooks::mark("main");
    return run([&] {
        return tallyra::test_hooks::make_shell(std::span<char* const>(argv + 1, argv + argc));
    });
}
#else
int main() {
    return run([] { return tallyra::gtk::make_gtk_shell(tallyra::host_config()); });
}
#endif
