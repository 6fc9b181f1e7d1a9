/*
 * Writes a failed callback's place and reason to standard error as one line.
 */
#include "shell/gtk/guard.hpp"

#include <cstdio>

namespace tallyra::gtk {

void report_callback_failure(const char* where, const char* what) noexcept {
    std::fprintf(stderr, "tallyra: %s failed: %s\n", where, what);
}

} // namespace tallyra::gtk
