#pragma once
// The exit signal through which an installer ends the running program: a
// named, manual-reset event of the user's session that another process sets.

#include "shell/result.hpp"
#include "shell/shell.hpp"
#include "system/exit_event.hpp"

#include <filesystem>
#include <memory>
#include <thread>

namespace tallyra {

class ExitSignal {
public:
    ExitSignal() = default;
    ~ExitSignal(); // stops the waiting thread, then closes the event
    ExitSignal(const ExitSignal&) = delete;
    ExitSignal& operator=(const ExitSignal&) = delete;
    ExitSignal(ExitSignal&&) = delete;
    ExitSignal& operator=(ExitSignal&&) = delete;

    // Opens the event of the session (its file, where there is one, in
    // `session_folder`) and starts the "installer-exit" thread, which asks the
    // loop to end the program with exit code 0 once the event is set, also
    // when it was set before. An error is fatal to start-up.
    Status start(Shell& shell, const std::filesystem::path& session_folder);

private:
    std::unique_ptr<system::ExitEvent> event_;
    std::jthread thread_;
};

} // namespace tallyra
