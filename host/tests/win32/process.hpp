#pragma once
// Programs of the build started by the tests, with a pipe as their standard
// input.

#include "system/win32/handle.hpp"

#include <string>

namespace tallyra::win32::testing {

class Process {
public:
    // `program` ("tallyra-exit-event.exe") from the folder of the running test
    // executable, unless its path is absolute; `arguments` as on a command line. Its standard error
    // goes to a file that errors() reads.
    Process(const std::wstring& program, const std::wstring& arguments);
    // Ends a process the test left running, and waits for its end.
    ~Process();
    Process(const Process&) = delete;
    Process& operator=(const Process&) = delete;

    // Ends the standard input the process reads.
    void close_input();
    // The exit code, or STILL_ACTIVE while it runs after `timeout_ms`.
    DWORD wait(DWORD timeout_ms);
    // What it wrote to its standard error so far.
    [[nodiscard]] std::string errors() const;

private:
    UniqueHandle process_;
    UniqueHandle input_;
    std::wstring errors_file_;
};

// The full path of `program` in the folder of the running test executable.
std::wstring beside_this_program(const std::wstring& program);

// Long enough for a program to start and end under a loaded wine.
inline constexpr DWORD kPatience = 60'000;

} // namespace tallyra::win32::testing
