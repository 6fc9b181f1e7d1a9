// Start-up probe for the benchmark: starts a program, reports the time from
// its launch until its first top-level window is mapped, then, 2 s later, the
// proportional set size (PSS) of the program's whole process tree, and ends
// the tree. Prints one JSON line: {"shown_ms":…,"pss_kib":…,"launched_ms":…},
// where launched_ms is the launch on the monotonic clock (the clock of the
// test build's timeline).
//
//   startup-probe PROGRAM

#include <chrono>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <poll.h>
#include <set>
#include <spawn.h>
#include <sstream>
#include <string>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

#include <X11/Xlib.h>

// Passes this program's environment to the child through posix_spawn as it is.
extern char** environ; // NOLINT(readability-redundant-declaration): POSIX

namespace {

using Clock = std::chrono::steady_clock;
namespace fs = std::filesystem;

// Parent of every process, from /proc/PID/stat (the field after the name).
std::map<pid_t, pid_t> parents() {
    std::map<pid_t, pid_t> result;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename();
        // Only numeric entries of /proc are processes.
        if (name.find_first_not_of("0123456789") != std::string::npos) {
            continue;
        }
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        std::getline(stat, text);
        // The process name sits in parentheses and may itself hold spaces or ')', so parsing
        // starts after the last ')' and skips the ") " that follows it.
        const auto close = text.rfind(')');
        // A process that ended after the directory was listed gives an empty line and is skipped.
        if (close == std::string::npos) {
            continue;
        }
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        result[std::stoi(name)] = parent;
    }
    return result;
}

// Passes over one snapshot of /proc repeat until one adds nothing, so PID order does not matter.
// With root 100, child 120 and grandchild 110, the first pass meets 110 before 120 has joined, and
// the second adds it.
std::set<pid_t> tree(pid_t root) {
    const auto parent_of = parents();
    std::set<pid_t> members = {root};
    for (bool grew = true; grew;) {
        grew = false;
        for (const auto& [pid, parent] : parent_of) {
            if (members.contains(parent) && members.insert(pid).second) {
                grew = true;
            }
        }
    }
    return members;
}

// The "Pss:" value in kB; every other line is skipped after its first word. A process that has
// ended, or an unreadable file, counts as 0.
long pss_kib(pid_t pid) {
    std::ifstream rollup("/proc/" + std::to_string(pid) + "/smaps_rollup");
    for (std::string key; rollup >> key;) {
        long value = 0;
        if (key == "Pss:" && rollup >> value) {
            return value;
        }
        rollup.ignore(1 << 16, '\n');
    }
    return 0;
}

// True at the first map of a root child that is not override-redirect (menus and tooltips are);
// false at the deadline. Looks for events every 50 ms.
bool wait_for_map(Display* display, Clock::time_point deadline) {
    while (Clock::now() < deadline) {
        while (XPending(display) > 0) {
            XEvent event{};
            XNextEvent(display, &event);
            if (event.type == MapNotify && !event.xmap.override_redirect) {
                return true;
            }
        }
        pollfd watch{ConnectionNumber(display), POLLIN, 0};
        poll(&watch, 1, 50);
    }
    return false;
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: startup-probe PROGRAM\n");
        return 2;
    }
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) {
        std::fprintf(stderr, "startup-probe: no X display\n");
        return 1;
    }
    // Selecting before the launch, with XSync making the server apply it, keeps the child's first
    // map from being missed.
    XSelectInput(display, DefaultRootWindow(display), SubstructureNotifyMask);
    XSync(display, False);

    pid_t child = 0;
    const auto launched = Clock::now();
    std::vector<char*> child_argv = {argv[1], nullptr};
    // argv[1] is taken as a path; posix_spawn does not search PATH.
    if (posix_spawn(&child, argv[1], nullptr, nullptr, child_argv.data(), environ) != 0) {
        std::fprintf(stderr, "startup-probe: cannot start %s\n", argv[1]);
        return 1;
    }
    const bool shown = wait_for_map(display, launched + std::chrono::seconds(30));
    // Measured when the wait returns, so on a timeout it is about 30000, and the run then fails
    // anyway.
    const auto shown_ms =
        std::chrono::duration<double, std::milli>(Clock::now() - launched).count();
    // The 2 s let the program finish starting before its memory is read.
    std::this_thread::sleep_for(std::chrono::seconds(2));
    long total = 0;
    for (const pid_t pid : tree(child)) {
        total += pss_kib(pid);
    }
    kill(child, SIGTERM);
    int status = 0;
    waitpid(child, &status, 0);
    XCloseDisplay(display);
    if (!shown) {
        std::fprintf(stderr, "startup-probe: %s showed no window\n", argv[1]);
        return 1;
    }
    const auto launched_ms =
        std::chrono::duration<double, std::milli>(launched.time_since_epoch()).count();
    std::printf("{\"shown_ms\":%.1f,\"pss_kib\":%ld,\"launched_ms\":%.2f}\n", shown_ms, total,
                launched_ms);
    return 0;
}
