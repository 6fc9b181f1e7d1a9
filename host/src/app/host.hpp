#pragma once
// The program as one object: it owns the placement store, the shell and the
// threads start-up starts, and registers the shell's single-instance guard,
// commands and start-up hook. Members are built in the order below and go in
// the reverse one, which is what their lifetimes need: the threads end first
// (they post to the shell's loop and read the store), then the shell (its
// window's last events still write the placement), then the store.

#include "app/placement.hpp"
#include "app/startup.hpp"
#include "shell/result.hpp"
#include "shell/shell.hpp"

#include <functional>
#include <memory>

namespace tallyra {

class Host {
public:
    using MakeShell = std::function<std::unique_ptr<Shell>()>;
    // Runs first in the start-up hook; a failure ends start-up (test builds
    // inject one).
    using BeforeStartup = std::function<Status()>;

    explicit Host(const MakeShell& make_shell, BeforeStartup before_startup = {});
    ~Host() = default;
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    Host(Host&&) = delete;
    Host& operator=(Host&&) = delete;

    // Shell::run: the exit code, or FatalError when start-up fails.
    int run() { return shell_->run(); }

    [[nodiscard]] Shell& shell() { return *shell_; }
    [[nodiscard]] PlacementStore& placement() { return placement_; }

private:
    Status start(Shell& shell);

    PlacementStore placement_;
    std::unique_ptr<Shell> shell_;
    Background background_;
    BeforeStartup before_startup_;
};

} // namespace tallyra
