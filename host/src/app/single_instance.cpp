#include "app/single_instance.hpp"

#include "app/config.hpp"

namespace tallyra {

namespace {

// The running instance comes to the front; the second start's arguments and
// folder are not used. Every step ignores its own failure.
void bring_main_window_forward(Shell& shell, const std::vector<std::string>& /*arguments*/,
                               const std::string& /*working_folder*/) {
    Window* window = shell.find_window(kMainWindowLabel);
    if (window == nullptr) {
        return;
    }
    (void)window->unminimize();
    (void)window->show();
    (void)window->set_focus();
}

} // namespace

void register_single_instance(Shell& shell) {
    shell.register_single_instance(bring_main_window_forward);
}

} // namespace tallyra
