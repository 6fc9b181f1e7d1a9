#pragma once
// Whether the page is loaded again after its web process ended. A crashed
// process would leave an empty window; the page comes back with its state
// from local storage. A page that keeps crashing is left be, and a process
// the host ended itself is not a crash.

namespace tallyra {

class PageRestarts {
public:
    static constexpr int max_restarts = 3; // per run

    enum class End { crashed, out_of_memory, ended_by_host };

    // True when the page is to be loaded again; counts that restart.
    bool restart_after(End end);

    [[nodiscard]] int used() const { return used_; }

private:
    int used_ = 0;
};

} // namespace tallyra
