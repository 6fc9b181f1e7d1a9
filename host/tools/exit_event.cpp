// tallyra-exit-event: sets the exit event of a running Tallyra, which then
// ends cleanly with exit code 0. For installers (the package's removal and
// upgrade scripts) and tests.

#include "app/identity.hpp"
#include "exit_event_arguments.hpp"
#include "system/posix/named_event.hpp"
#include "system/posix/runtime_folder.hpp"

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <grp.h>
#include <iostream>
#include <string>
#include <string_view>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
using tallyra::posix::NamedEvent;
using namespace tallyra::tools;
using Options = ExitEventOptions;

constexpr const char* kUsageText =
    R"(usage: tallyra-exit-event [--hold] [--wait SECONDS] [--all-users]

Sets the exit event of this user's running Tallyra, which then ends with exit
code 0. When no Tallyra runs, nothing happens.

  --hold          keep the event set until standard input ends; a Tallyra
                  started meanwhile ends right after its start
  --wait SECONDS  then wait up to SECONDS until every Tallyra holding the
                  event has ended (exit status 3 when one still runs)
  --all-users     as root: do this for every user with a runtime folder in
                  /run/user, as that user (for package scripts)
)";

// Reads and discards standard input until it ends (read returns 0) or fails (read returns a
// negative value), so that the caller can hold the event for as long as its input pipe stays open.
void wait_for_end_of_input() {
    std::array<char, 256> buffer{};
    while (::read(STDIN_FILENO, buffer.data(), buffer.size()) > 0) {
    }
}

// Sets the event in `runtime_base` for the calling user.
int set_event(const fs::path& runtime_base, const Options& options, NamedEvent::Open how) {
    const auto folder =
        tallyra::posix::private_folder(runtime_base, std::string(tallyra::kIdentifier));
    if (!folder.ok()) {
        std::cerr << "tallyra-exit-event: " << folder.error().message << '\n';
        return kFailed;
    }
    const fs::path file = folder.value() / tallyra::posix::kExitEventFile;
    {
        auto event = NamedEvent::open(file, how);
        if (!event.ok()) {
            // An unknown error here means that no event file could be opened, which this tool
            // treats as no Tallyra running, so it counts as success.
            if (event.error().code == tallyra::ErrorCode::unknown) {
                return kSet; // no Tallyra holds it: nothing to end
            }
            std::cerr << "tallyra-exit-event: " << event.error().message << '\n';
            return kFailed;
        }
        if (!event.value()->set()) {
            std::cerr << "tallyra-exit-event: the event at " << file << " does not respond\n";
            return kFailed;
        }
        if (options.hold) {
            wait_for_end_of_input();
        }
    }
    // The inner block has already closed this process's own event, so while waiting only other
    // holders of the file remain.
    if (options.wait.count() > 0 && !NamedEvent::wait_until_unheld(file, options.wait)) {
        std::cerr << "tallyra-exit-event: Tallyra still runs after " << options.wait.count()
                  << " s\n";
        return kStillRunning;
    }
    return kSet;
}

// In a child that has become the user `owner` of the folder, so that nothing
// in a user's folder is touched with root's rights.
pid_t set_event_as(const fs::path& runtime_base, uid_t owner, gid_t group, const Options& options) {
    const pid_t child = fork();
    // The parent gets the child's pid here, and a failed fork gets -1; only the child goes on.
    if (child != 0) {
        return child;
    }
    // Supplementary groups and the group are dropped before the user, because once the process is
    // no longer root, setgid would be refused. The geteuid check confirms that the switch took
    // effect.
    if (setgroups(0, nullptr) != 0 || setgid(group) != 0 || setuid(owner) != 0 ||
        geteuid() != owner) {
        _exit(kFailed);
    }
    // A broken event must not hold a package script up for ever.
    alarm(static_cast<unsigned>(options.wait.count()) + 10);
    // _exit keeps the child from running the parent's exit handlers and from flushing copied stdio
    // buffers a second time.
    _exit(set_event(runtime_base, options, NamedEvent::Open::existing_only));
}

int set_for_all_users(const Options& options) {
    if (geteuid() != 0) {
        std::cerr << "tallyra-exit-event: --all-users needs root\n";
        return kFailed;
    }
    std::vector<pid_t> children;
    std::error_code error;
    // The error_code overload turns a missing /run/user into an empty loop instead of an
    // exception.
    for (const auto& entry : fs::directory_iterator("/run/user", error)) {
        struct stat folder {};
        struct stat event {};
        const fs::path file = entry.path() / tallyra::kIdentifier / tallyra::posix::kExitEventFile;
        // lstat does not follow links, so a symlink is not taken for a directory. The folder's
        // name must equal its owner's uid, as with /run/user/1000 owned by uid 1000. Users with no
        // event file are skipped.
        if (lstat(entry.path().c_str(), &folder) != 0 || !S_ISDIR(folder.st_mode) ||
            entry.path().filename() != std::to_string(folder.st_uid) ||
            lstat(file.c_str(), &event) != 0) {
            continue; // no user's folder, or this user never ran Tallyra here
        }
        if (const pid_t child = set_event_as(entry.path(), folder.st_uid, folder.st_gid, options);
            child > 0) {
            children.push_back(child);
        }
    }
    int worst = kSet;
    for (const pid_t child : children) {
        int status = 0;
        waitpid(child, &status, 0);
        // A child ended by a signal, such as the alarm, has no exit status and counts as kFailed.
        const int result = WIFEXITED(status) ? WEXITSTATUS(status) : kFailed;
        // Statuses rank kSet 0 < kFailed 1 < kStillRunning 3. For example, children returning 0, 1
        // and 3 give 3.
        worst = std::max(worst, result);
    }
    return worst;
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    // Passing true lets this platform accept --all-users.
    const auto options = parse_exit_event_arguments(arguments, true);
    if (!options) {
        std::cerr << kUsageText;
        return kUsage;
    }
    if (options->all_users) {
        return set_for_all_users(*options);
    }
    const auto base = tallyra::posix::user_runtime_base();
    if (!base) {
        std::cerr << "tallyra-exit-event: no runtime folder\n";
        return kFailed;
    }
    // or_create makes the event even when no Tallyra runs, so that with --hold an instance started
    // meanwhile finds it already set.
    return set_event(*base, *options, NamedEvent::Open::or_create);
}
