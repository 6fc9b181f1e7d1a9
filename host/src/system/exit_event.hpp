#pragma once
// The exit event: a named, manual-reset event of the user's session through
// which an installer ends the running program. It exists while some process
// holds it open: whoever opens it when no one else holds it finds it not set,
// and a set event is forgotten once its last holder lets go. The program only
// waits for it; the installer's tool sets it.

#include "shell/result.hpp"

#include <filesystem>
#include <memory>

namespace tallyra::system {

class ExitEvent {
public:
    ExitEvent() = default;
    virtual ~ExitEvent() = default;
    ExitEvent(const ExitEvent&) = delete;
    ExitEvent& operator=(const ExitEvent&) = delete;
    ExitEvent(ExitEvent&&) = delete;
    ExitEvent& operator=(ExitEvent&&) = delete;

    [[nodiscard]] virtual bool is_set() = 0;
    // Blocks until the event is set (true), or until interrupt() is called in
    // this process or the wait fails (false).
    virtual bool wait() = 0;
    // Ends a wait() of this process, from any thread, whatever other holders
    // of the event do meanwhile: once it returns, the wait ends promptly.
    virtual void interrupt() = 0;
};

// Opens the exit event of this user's session, creating it when no process
// holds it. `session_folder` is the program's private folder of the session
// (session_folder() in system/user_folders.hpp), where systems without named
// kernel events keep it; others name it themselves. An error when the name
// is taken by something else or the system refuses; start-up then fails.
Result<std::unique_ptr<ExitEvent>> open_exit_event(const std::filesystem::path& session_folder);

} // namespace tallyra::system
