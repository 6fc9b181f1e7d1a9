#pragma once
// The real program, started as a child process with its own user folders and
// its output captured in files.

#include <chrono>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <sys/types.h>
#include <vector>

namespace tallyra::testing {

// A private home for one test: XDG data, cache, config and runtime folders
// that survive restarts of the program within the test, so that tests, other
// checkouts and the user's own Tallyra never meet (single instance, exit
// event, placement file, local storage).
class UserFolders {
public:
    UserFolders();
    ~UserFolders();
    UserFolders(const UserFolders&) = delete;
    UserFolders& operator=(const UserFolders&) = delete;
    UserFolders(UserFolders&&) = delete;
    UserFolders& operator=(UserFolders&&) = delete;

    [[nodiscard]] const std::filesystem::path& root() const { return root_; }
    [[nodiscard]] std::filesystem::path config() const { return root_ / "config"; }
    [[nodiscard]] std::filesystem::path runtime() const { return root_ / "runtime"; }

private:
    std::filesystem::path root_;
};

struct ProgramOptions {
    std::vector<std::string> arguments;
    bool input_pipe = false; // standard input stays open until close_input()
};

class Program {
public:
    // `environment` adds or replaces variables; an empty value removes one.
    Program(const std::filesystem::path& executable, const UserFolders& folders,
            const std::map<std::string, std::string>& environment = {},
            const ProgramOptions& options = {});
    ~Program(); // kills the process when it still runs
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;
    Program(Program&&) = delete;
    Program& operator=(Program&&) = delete;

    void close_input();

    // The exit status, or none when it still runs after the timeout (or was
    // ended by a signal: -signal).
    std::optional<int> wait_for_exit(std::chrono::milliseconds timeout);
    // The text after `prefix` on the first line of output (standard output or
    // error, where WebKit writes console messages) that holds it.
    std::optional<std::string> wait_for_line(const std::string& prefix,
                                             std::chrono::milliseconds timeout);
    // Whether `count` lines of output hold `text` within the timeout.
    bool wait_for_lines(const std::string& text, int count, std::chrono::milliseconds timeout);
    // The names of the program's threads.
    [[nodiscard]] std::vector<std::string> thread_names() const;
    [[nodiscard]] pid_t pid() const { return pid_; }
    // The program's child processes whose name starts with `name`.
    [[nodiscard]] std::vector<pid_t> children(const std::string& name) const;
    [[nodiscard]] std::string standard_output() const;
    [[nodiscard]] std::string standard_error() const;
    [[nodiscard]] std::chrono::steady_clock::time_point started() const { return started_; }

private:
    std::filesystem::path output_;
    std::filesystem::path errors_;
    pid_t pid_ = -1;
    int input_ = -1; // the writing end of the input pipe
    std::optional<int> status_;
    std::chrono::steady_clock::time_point started_;
};

} // namespace tallyra::testing
