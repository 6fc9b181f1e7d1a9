#pragma once
// The exit signal through which an installer ends the running program: a
// named, manual-reset event of the user's session that another process sets.

#include "posix/named_event.hpp"
#include "shell/result.hpp"
#include "shell/shell.hpp"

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

    // Opens the event at `file` (creating it when no process holds it) and
    // starts the "installer-exit" thread, which ends the program with exit
    // code 0 once the event is set, also when it was set before. An error is
    // fatal to start-up.
    Status start(Shell& shell, const std::filesystem::path& file);

private:
    std::unique_ptr<posix::NamedEvent> event_;
    std::jthread thread_;
};

} // namespace tallyra
