#pragma once
// The start-up hook: runs once on the event-loop thread after the shell has
// created the main window (hidden) and started loading the page.

#include "app/exit_signal.hpp"
#include "app/placement.hpp"
#include "shell/result.hpp"
#include "shell/shell.hpp"

#include <chrono>
#include <thread>

namespace tallyra {

// Shows the main window after a delay unless the page has been shown before,
// so that a page that never asks still ends with a visible window that takes
// keys. The thread sleeps and then carries the show to the event loop.
class FallbackShow {
public:
    static constexpr std::chrono::milliseconds delay{1500};

    // Throws std::system_error when the thread cannot be started.
    void start(Shell& shell);

private:
    std::jthread thread_; // stopped and joined before the shell goes
};

// What the hook starts and the program keeps while it runs. It goes before
// the shell; each thread is stopped and joined.
struct Background {
    ExitSignal exit_signal;
    PlacementWriter placement_writer;
    FallbackShow fallback;
};

// The exit signal (its failure is fatal), then, when there is a main window:
// its saved placement, the window-event hook, the placement writer and the
// fallback show.
Status run_startup_hook(Shell& shell, PlacementStore& placement, Background& background);

} // namespace tallyra
