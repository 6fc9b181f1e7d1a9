#pragma once
// A named, manual-reset event that processes of the same user share: a small
// file in the user's private runtime folder, mapped into memory, holding the
// event's state and a wake-up counter that waiters sleep on (a futex shared
// across processes, so no lock is ever held while waiting). Like the event
// objects of other systems it exists while some process holds it open:
// whoever opens it when no one else holds it finds it not set, and it is gone
// once its last holder closes it. Holders keep a shared lock on the file;
// whoever wins the exclusive lock (a process finding no other holder) sets
// the state up afresh before anyone else can read it.

#include "shell/result.hpp"
#include "system/exit_event.hpp"

#include <atomic>
#include <chrono>
#include <filesystem>
#include <memory>

namespace tallyra::posix {

class NamedEvent final : public system::ExitEvent {
public:
    enum class Open { or_create, existing_only };

    // An error when the name is held by a file of another kind or owner, or
    // when the system refuses; with existing_only, an error of the kind
    // ErrorCode::unknown when no process holds the event.
    static Result<std::unique_ptr<NamedEvent>> open(const std::filesystem::path& file,
                                                    Open how = Open::or_create);
    ~NamedEvent() override;
    NamedEvent(const NamedEvent&) = delete;
    NamedEvent& operator=(const NamedEvent&) = delete;
    NamedEvent(NamedEvent&&) = delete;
    NamedEvent& operator=(NamedEvent&&) = delete;

    // Sets the event and wakes every process waiting for it.
    bool set();
    [[nodiscard]] bool is_set() override;
    bool wait() override;
    void interrupt() override;

    // Whether no process holds the event at `file` (any more) within the
    // timeout. The caller must not hold it itself.
    static bool wait_until_unheld(const std::filesystem::path& file,
                                  std::chrono::milliseconds timeout);

    struct Shared;

private:
    NamedEvent(int descriptor, Shared* shared) : descriptor_(descriptor), shared_(shared) {}

    int descriptor_;
    Shared* shared_;
    std::atomic<bool> interrupted_ = false;
};

// The file name of the exit event in the program's session folder.
inline constexpr const char* kExitEventFile = "exit-event";

} // namespace tallyra::posix
