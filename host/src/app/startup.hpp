#pragma once
// The start-up hook: runs once on the event-loop thread after the shell has
// created the main window (hidden) and started loading the page.

#include "shell/result.hpp"
#include "shell/shell.hpp"

#include <chrono>
#include <thread>

namespace tallyra {

// Shows the main window after a delay unless the page has been shown before,
// so that a page that never asks still ends with a visible window. The thread
// sleeps and then carries the show to the event loop.
class FallbackShow {
public:
    static constexpr std::chrono::milliseconds delay{1500};

    // Throws std::system_error when the thread cannot be started.
    void start(Shell& shell);

private:
    std::jthread thread_; // stopped and joined before the shell goes
};

Status run_startup_hook(Shell& shell, FallbackShow& fallback);

} // namespace tallyra
