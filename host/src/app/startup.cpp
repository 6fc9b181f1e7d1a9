#include "app/startup.hpp"

#include "app/config.hpp"
#include "app/exit_signal.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>

namespace tallyra {

void FallbackShow::start(Shell& shell) {
    thread_ = std::jthread([&shell](const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (wake.wait_for(lock, stop, delay, [] { return false; }) || stop.stop_requested()) {
            return;
        }
        shell.post_to_loop([&shell] {
            if (Window* window = shell.find_window(kMainWindowLabel)) {
                (void)window->show();
            }
        });
    });
}

Status run_startup_hook(Shell& shell, FallbackShow& fallback) {
    if (Status status = setup_exit_signal(shell); !status.ok()) {
        return status;
    }
    if (shell.find_window(kMainWindowLabel) == nullptr) {
        return {};
    }
    // Rounded corners are the desktop's business here, and the placement
    // memory (restore, event hook, writer thread) slots in at this point.
    try {
        fallback.start(shell);
    } catch (const std::system_error& error) {
        return Error{ErrorCode::failed,
                     std::string("cannot start the fallback show thread: ") + error.what()};
    }
    return {};
}

} // namespace tallyra
