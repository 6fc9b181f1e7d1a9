#pragma once
// A named, manual-reset event that processes of the same user share: a small
// file in the user's private runtime folder, mapped into memory, holding a
// process-shared mutex and condition and the event's state. Like the event
// objects of other systems it exists while some process holds it open: whoever
// opens it when no one else holds it finds it not set, and it is gone once its
// last holder closes it. Holders keep a shared lock on the file; the one that
// finds no other holder (an exclusive lock succeeds) sets it up afresh.

#include "shell/result.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

namespace tallyra::posix {

class NamedEvent {
public:
    enum class Open { or_create, existing_only };

    // An error when the name is held by a file of another kind or owner, or
    // when the system refuses; with existing_only, an error of the kind
    // ErrorCode::unknown when no process holds the event.
    static Result<std::unique_ptr<NamedEvent>> open(const std::filesystem::path& file,
                                                    Open how = Open::or_create);
    ~NamedEvent();
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    NamedEvent(NamedEvent&&) = delete;
    NamedEvent& operator=(NamedEvent&&) = delete;

    // Sets the event and wakes every process waiting for it; false when its
    // lock could not be taken in time.
    bool set();
    [[nodiscard]] bool is_set();
    // Blocks until the event is set (true) or interrupt() is called in this
    // process, or the wait fails (false).
    bool wait();
    // Ends a wait() of this process; any thread.
    void interrupt();

    // Whether no process holds the event at `file` (any more) within the
    // timeout. The caller must not hold it itself.
    static bool wait_until_unheld(const std::filesystem::path& file,
                                  std::chrono::milliseconds timeout);

    struct Shared;

private:
    NamedEvent(int descriptor, Shared* shared) : descriptor_(descriptor), shared_(shared) {}

    int descriptor_;
    Shared* shared_;
    bool interrupted_ = false; // under the shared mutex
};

} // namespace tallyra::posix
