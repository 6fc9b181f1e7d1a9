#include "app/startup.hpp"

#include "app/config.hpp"
#include "app/identity.hpp"

#include <condition_variable>
#include <mutex>
#include <string>
#include <system_error>

namespace tallyra {

namespace {

Status start_exit_signal(Shell& shell, ExitSignal& exit_signal) {
    const auto folder = shell.user_runtime_folder();
    if (!folder) {
        return Error{ErrorCode::failed, "cannot create the exit event: no runtime folder"};
    }
    return exit_signal.start(shell, *folder);
}

std::optional<std::filesystem::path> placement_file(const Shell& shell) {
    const auto folder = shell.user_config_folder();
    if (!folder) {
        return std::nullopt;
    }
    return *folder / shell.config().identifier / "window.json";
}

// A page that has asked to be shown keeps its window as it is. Otherwise the
// window shows, and keys go to the page once it has loaded: one that never
// asks would leave the keyboard dead.
void show_unless_shown(Window& window) {
    if (window.is_visible().value_or(false)) {
        return;
    }
    (void)window.show();
    window.stop_holding_keys();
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
                    show_unless_shown(*window);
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
