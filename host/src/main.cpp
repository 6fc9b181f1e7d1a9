// Tallyra's native host: one frameless window showing the embedded page.

#include "app/config.hpp"
#include "app/host.hpp"
#include "shell/gtk/gtk_shell.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>

#ifdef TALLYRA_TEST_BUILD
#include "test_hooks.hpp"

#include <span>
#endif

namespace {

// Builds and runs the host; any std::exception it throws becomes a message on standard error and
// EXIT_FAILURE.
int run(const tallyra::Host::MakeShell& make_shell, tallyra::Host::BeforeStartup before = {}) {
    try {
        tallyra::Host host(make_shell, std::move(before));
        return host.run();
    } catch (const std::exception& error) {
        std::cerr << "error while running Tallyra: " << error.what() << std::endl;
        return EXIT_FAILURE;
    }
}

} // namespace

#ifdef TALLYRA_TEST_BUILD
int main(int argc, char** argv) {
    tallyra::test_hooks::mark("main");
    return run(
        [&] {
            // The shell gets argv without the program name.
            return tallyra::test_hooks::make_shell(std::span<char* const>(argv + 1, argv + argc));
        },
        [] {
            // When the test hook asks for it, start-up fails with a failed error; otherwise an ok
            // Status lets it go on.
            return tallyra::test_hooks::fail_startup()
                       ? tallyra::Status(tallyra::Error{tallyra::ErrorCode::failed,
                                                        "injected start-up failure"})
                       : tallyra::Status();
        });
}
#else
int main() {
    // This build takes no arguments and makes the GTK shell from host_config.
    return run([] { return tallyra::gtk::make_gtk_shell(tallyra::host_config()); });
}
#endif
