// The GTK shell's event loop, without a display: posting always queues.

#include "app/config.hpp"
#include "shell/gtk/gtk_shell.hpp"

#include <atomic>
#include <gtest/gtest.h>
#include <thread>

#include <glib.h>

namespace tallyra {
namespace {

// No thread runs the loop, so any thread could take the default context; a
// post must still wait for the loop instead of running on the poster's
// thread.
TEST(EventLoop, PostedTasksWaitForTheLoopWhoeverPostsThem) {
    const auto shell = gtk::make_gtk_shell(host_config());
    std::atomic<int> ran = 0;
    std::thread::id ran_on;
    std::thread worker([&] {
        shell->post_to_loop([&] {
            ran_on = std::this_thread::get_id();
            ++ran;
        });
    });
    worker.join();
    shell->post_to_loop([&] { ++ran; });
    EXPECT_EQ(ran, 0);

    while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
    }
    EXPECT_EQ(ran, 2);
    EXPECT_EQ(ran_on, std::this_thread::get_id()) << "ran on the loop's thread";
}

TEST(EventLoop, ATaskThatThrowsDoesNotEndTheLoop) {
    const auto shell = gtk::make_gtk_shell(host_config());
    bool after = false;
    shell->post_to_loop([] { throw std::runtime_error("a failing task"); });
    shell->post_to_loop([&] { after = true; });
    while (g_main_context_iteration(nullptr, FALSE) != FALSE) {
    }
    EXPECT_TRUE(after);
}

} // namespace
} // namespace tallyra
