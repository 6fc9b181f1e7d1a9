#include "app/exit_signal.hpp"

#include "system/thread_name.hpp"

#include <cstdlib>
#include <string>
#include <system_error>

namespace tallyra {

ExitSignal::~ExitSignal() {
    if (thread_.joinable()) {
        event_->interrupt();
        thread_.join();
    }
}

Status ExitSignal::start(Shell& shell, const std::filesystem::path& session_folder) {
    auto opened = system::open_exit_event(session_folder);
    if (!opened.ok()) {
        return Error{ErrorCode::failed, "cannot create the exit event: " + opened.error().message};
    }
    event_ = std::move(opened.value());
    try {
        thread_ = std::jthread([&shell, event = event_.get()] {
            system::name_this_thread("installer-exit");
            // A failed wait ends the thread; the program runs on.
            if (!event->wait()) {
                return;
            }
            try {
                shell.exit(0);
            } catch (...) {
                // The loop cannot take the request. Static destructors must
                // not run while the loop's thread still uses the toolkit:
                // end the process at once.
                std::_Exit(0);
            }
        });
    } catch (const std::system_error& error) {
        return Error{ErrorCode::failed,
                     std::string("cannot start the installer-exit thread: ") + error.what()};
    }
    return {};
}

} // namespace tallyra
