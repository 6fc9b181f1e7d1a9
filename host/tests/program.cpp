/*
 * Starts a test executable as a child process whose XDG folders all lie under a fresh temporary
 * root, sends its standard output and error to files, and lets tests wait for its exit or for
 * lines it prints and look at its threads and child processes through /proc. UserFolders creates
 * that root and an owner-only runtime folder and removes the whole tree when destroyed. Program
 * builds the child's environment from the current one plus those folders and the caller's changes,
 * then spawns it. The output files are read again on every poll, so lines printed just before the
 * child ended are still found. The destructor kills and reaps a child whose exit was never
 * collected.
 */
#include "program.hpp"

#include <array>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <fstream>
#include <iterator>
#include <spawn.h>
#include <sstream>
#include <stdexcept>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>
#include <vector>

extern char** environ; // NOLINT(readability-redundant-declaration): POSIX

namespace tallyra::testing {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

namespace {

std::string read_all(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Copies the current environment into a map, so each name appears once and the result comes out
// sorted by name. It then points the four XDG variables at folders under home and applies the
// caller's changes, where an empty value removes the variable. An entry without '=' keeps its
// whole text as the name and gets an empty value.
std::vector<std::string> environment_with(const fs::path& home,
                                          const std::map<std::string, std::string>& changes) {
    std::map<std::string, std::string> variables;
    for (char** entry = environ; *entry != nullptr; ++entry) {
        const std::string text = *entry;
        const auto equals = text.find('=');
        variables[text.substr(0, equals)] =
            equals == std::string::npos ? "" : text.substr(equals + 1);
    }
    variables["XDG_DATA_HOME"] = home / "data";
    variables["XDG_CACHE_HOME"] = home / "cache";
    variables["XDG_CONFIG_HOME"] = home / "config";
    variables["XDG_RUNTIME_DIR"] = home / "runtime";
    for (const auto& [name, value] : changes) {
        if (value.empty()) {
            variables.erase(name);
        } else {
            variables[name] = value;
        }
    }
    std::vector<std::string> result;
    for (const auto& [name, value] : variables) {
        result.push_back(name + "=" + value);
    }
    return result;
}

} // namespace

UserFolders::UserFolders() {
    std::string pattern = (fs::temp_directory_path() / "tallyra-test-XXXXXX").string();
    if (mkdtemp(pattern.data()) == nullptr) {
        throw std::runtime_error("cannot create a temporary folder");
    }
    root_ = pattern;
    fs::create_directory(runtime());
    // The runtime folder gets mode 0700 and nothing else, the owner-only mode the guard and folder
    // checks expect of XDG_RUNTIME_DIR.
    fs::permissions(runtime(), fs::perms::owner_all, fs::perm_options::replace);
}

UserFolders::~UserFolders() {
    std::error_code ignored;
    fs::remove_all(root_, ignored);
}

// The clock count in the name keeps several Programs sharing one root from truncating each other's
// output files; standard error goes to the same name with ".err" added.
Program::Program(const fs::path& executable, const UserFolders& folders,
                 const std::map<std::string, std::string>& environment,
                 const ProgramOptions& options)
    : output_(folders.root() /
              ("stdout-" + std::to_string(Clock::now().time_since_epoch().count()))),
      errors_(output_.string() + ".err") {
    const std::vector<std::string> variables = environment_with(folders.root(), environment);
    std::vector<char*> envp;
    for (const std::string& variable : variables) {
        // envp and argv point into variables, path and arguments, all of which live until
        // posix_spawn has returned inside this constructor.
        envp.push_back(const_cast<char*>(variable.c_str()));
    }
    envp.push_back(nullptr);
    std::string path = executable.string();
    std::vector<std::string> arguments = options.arguments;
    std::vector<char*> argv = {path.data()};
    for (std::string& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errors_.c_str(),
                                     O_WRONLY | O_CREAT | O_TRUNC, 0600);
    std::array<int, 2> pipe_ends = {-1, -1};
    // If pipe2 fails, the child silently reads /dev/null instead. O_CLOEXEC keeps the write end
    // out of the child, so close_input can still deliver end of file to it.
    if (options.input_pipe && pipe2(pipe_ends.data(), O_CLOEXEC) == 0) {
        posix_spawn_file_actions_adddup2(&actions, pipe_ends[0], STDIN_FILENO);
        input_ = pipe_ends[1];
    } else {
        posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    }
    started_ = Clock::now();
    const int error = posix_spawn(&pid_, path.c_str(), &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    // Once the parent closes its copy of the read end, only the child holds it.
    if (pipe_ends[0] >= 0) {
        close(pipe_ends[0]);
    }
    if (error != 0) {
        throw std::runtime_error("cannot start " + path);
    }
}

Program::~Program() {
    close_input();
    // status_ is set only after wait_for_exit has reaped the child; otherwise it is killed and
    // waited for here, so no zombie remains.
    if (!status_) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

void Program::close_input() {
    if (input_ >= 0) {
        close(input_);
        input_ = -1;
    }
}

std::optional<int> Program::wait_for_exit(std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (!status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            // A normal exit yields its exit code and a signal yields the signal's number negated,
            // so a child ended by SIGKILL reports -9.
            status_ = WIFEXITED(status) ? WEXITSTATUS(status) : -WTERMSIG(status);
        } else if (Clock::now() >= deadline) {
            return std::nullopt;
        } else {
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
    }
    return status_;
}

std::optional<std::string> Program::wait_for_line(const std::string& prefix,
                                                  std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        // Whether the child has ended is checked before the files are read, so a line written just
        // before the end still gets one last search before the wait gives up.
        const bool ended = wait_for_exit(std::chrono::milliseconds(0)).has_value();
        std::istringstream lines(standard_output() + standard_error());
        for (std::string line; std::getline(lines, line);) {
            if (const auto at = line.find(prefix); at != std::string::npos) {
                // Returns the text after the prefix on the first line that contains it anywhere;
                // standard output is searched before standard error.
                return line.substr(at + prefix.size());
            }
        }
        if (ended || Clock::now() >= deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

bool Program::wait_for_lines(const std::string& text, int count,
                             std::chrono::milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    while (true) {
        std::istringstream lines(standard_output() + standard_error());
        int seen = 0;
        for (std::string line; std::getline(lines, line);) {
            // Counts the lines that contain text anywhere, across both streams together.
            seen += line.find(text) != std::string::npos ? 1 : 0;
        }
        if (seen >= count) {
            return true;
        }
        if (Clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

std::vector<std::string> Program::thread_names() const {
    std::vector<std::string> names;
    std::error_code error;
    // Using the error_code form means a process that is gone yields an empty list instead of
    // throwing.
    for (const auto& task :
         fs::directory_iterator("/proc/" + std::to_string(pid_) + "/task", error)) {
        std::ifstream comm(task.path() / "comm");
        std::string name;
        if (std::getline(comm, name)) {
            names.push_back(name);
        }
    }
    return names;
}

std::vector<pid_t> Program::children(const std::string& name) const {
    std::vector<pid_t> found;
    // A process that vanishes between the listing and the read simply fails getline and is
    // skipped.
    for (const auto& entry : fs::directory_iterator("/proc")) {
        std::ifstream stat(entry.path() / "stat");
        std::string text;
        if (!std::getline(stat, text)) {
            continue;
        }
        // pid (comm) state ppid ...
        const auto open = text.find('(');
        // The command name may itself contain ')', so the last one marks its end.
        const auto close = text.rfind(')');
        if (open == std::string::npos || close == std::string::npos) {
            continue;
        }
        // Skipping ") " lands on the state field, which is followed by the parent pid.
        std::istringstream rest(text.substr(close + 2));
        char state = 0;
        pid_t parent = 0;
        rest >> state >> parent;
        // The name only has to match the start of the command name, which the kernel may have
        // truncated.
        if (parent == pid_ && text.compare(open + 1, name.size(), name) == 0) {
            found.push_back(std::stoi(text.substr(0, open)));
        }
    }
    return found;
}

std::string Program::standard_output() const {
    return read_all(output_);
}
std::string Program::standard_error() const {
    return read_all(errors_);
}

} // namespace tallyra::testing
