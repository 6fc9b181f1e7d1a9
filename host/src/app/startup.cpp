#include "app/startup.hpp"

#include "app/config.hpp"
#include "app/identity.hpp"
#include "posix/runtime_folder.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>

namespace tallyra {

namespace {

Status start_exit_signal(Shell& shell, ExitSignal& exit_signal) {
    const auto base = shell.user_runtime_folder();
    if (!base) {
        return Error{ErrorCode::failed, "cannot create the exit event: no runtime folder"};
    }
    const auto folder = posix::private_folder(*base, shell.config().identifier);
    if (!folder.ok()) {
        return Error{ErrorCode::failed, "cannot create the exit event: " + folder.error().message};
    }
    return exit_signal.start(shell, folder.value() / kExitEventName);
}

std::optional<std::filesystem::path> placement_file(const Shell& shell) {
    const auto folder = shell.user_config_folder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / shell.config().identifier / "window.json";
}

} // namespace

void FallbackShow::start(Shell& shell) {
    thread_ = std::jthread([&shell](const std::stop_token& stop) {
        std::mutex mutex;
        std::condition_variable_any wake;
        std::unique_lock lock(mutex);
        if (wake.wait_for(lock, stop, delay, [] { return false; }) || stop.stop_requested()) {
            return;
        }
        try {
            shell.post_to_loop([&shell] {
                if (Window* window = shell.find_window(kMainWindowLabel)) {
                    (void)window->show();
                }
            });
        } catch (const std::exception&) {
            // the page may still show the window itself
        }
    });
}

Status run_startup_hook(Shell& shell, PlacementStore& placement, Background& background) {
    if (Status status = start_exit_signal(shell, background.exit_signal); !status.ok()) {
        return status;
    }
    Window* window = shell.find_window(kMainWindowLabel);
    if (window == nullptr) {
        return {};
    }
    // Rounded corners are the desktop's business here.
    restore_placement(*window, placement, placement_file(shell));
    attach_window_event_hook(*window, placement);
    try {
        background.placement_writer.start(placement);
    } catch (const std::system_error&) {
        // the file is then written when the window closes
    }
    try {
        background.fallback.start(shell);
    } catch (const std::system_error& error) {
        return Error{ErrorCode::failed,
                     std::string("cannot start the fallback show thread: ") + error.what()};
    }
    return {};
}

} // namespace tallyra
