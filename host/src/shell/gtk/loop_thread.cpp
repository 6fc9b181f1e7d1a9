/*
 * Records the event-loop thread and, when checking is on, aborts any checked call made from
 * another thread.
 */
#include "shell/gtk/loop_thread.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <thread>

namespace tallyra::gtk {

namespace {

std::thread::id loop_thread;
// Atomic so a check on another thread reads the flag without a data race.
std::atomic<bool> checking = false;

} // namespace

void claim_loop_thread(bool check_calls) {
    loop_thread = std::this_thread::get_id();
    checking = check_calls;
}

void expect_loop_thread(const char* what) noexcept {
    if (checking && std::this_thread::get_id() != loop_thread) {
        std::fprintf(stderr, "tallyra: %s called off the event-loop thread\n", what);
        std::abort();
    }
}

} // namespace tallyra::gtk
