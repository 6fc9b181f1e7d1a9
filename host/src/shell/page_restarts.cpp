/*
 * Allows up to max_restarts reloads; a host-ended process never counts.
 */
#include "shell/page_restarts.hpp"

namespace tallyra {

bool PageRestarts::restart_after(End end) {
    if (end == End::ended_by_host || used_ >= max_restarts) {
        return false;
    }
    ++used_;
    return true;
}

} // namespace tallyra
