#pragma once
// The exit event "Local\ORVO.tallyra.Exit": a named, manual-reset kernel event
// that an installer sets (tallyra-exit-event.exe) so that the running program
// ends cleanly. The program never sets or resets it; an instance started while
// another process holds it set opens it set.

#include "shell/result.hpp"
#include "system/win32/handle.hpp"

#include <memory>

namespace tallyra::win32 {

class ExitEvent {
public:
    // Creates the event, or opens it when it exists; an error with the
    // system's text when neither works (another kind of object has the name).
    static Result<std::unique_ptr<ExitEvent>> open();

    [[nodiscard]] bool is_set() const;
    // Blocks until the event is set (true), or until interrupt() is called or
    // the wait fails (false).
    bool wait();
    // Ends a wait(); any thread.
    void interrupt();

private:
    ExitEvent(UniqueHandle event, UniqueHandle interruption)
        : event_(std::move(event)), interruption_(std::move(interruption)) {}
    UniqueHandle event_;
    UniqueHandle interruption_; // unnamed, this process only
};

} // namespace tallyra::win32
