// tallyra-exit-event.exe: sets the exit event of a running Tallyra in this
// Windows logon, which then ends cleanly with exit code 0. For the installer
// (before it replaces or removes files) and tests.

#include "exit_event_arguments.hpp"
#include "system/win32/error_text.hpp"
#include "system/win32/handle.hpp"
#include "system/win32/kernel_names.hpp"

#include <array>
#include <iostream>
#include <string_view>
#include <vector>
#include <windows.h>

namespace {

using tallyra::win32::UniqueHandle;
using namespace tallyra::tools;
using Options = ExitEventOptions;

constexpr const char* kUsageText =
    R"(usage: tallyra-exit-event [--hold] [--wait SECONDS]

Sets the exit event of the running Tallyra in this Windows logon, which then
ends with exit code 0. When no Tallyra runs, nothing happens.

  --hold          keep the event set until standard input ends; a Tallyra
                  started meanwhile ends right after its start
  --wait SECONDS  then wait up to SECONDS until the running Tallyra has
                  ended (exit status 3 when it still runs)
)";

void wait_for_end_of_input() {
    const HANDLE input = GetStdHandle(STD_INPUT_HANDLE);
    std::array<char, 256> buffer{};
    DWORD read = 0;
    while (ReadFile(input, buffer.data(), static_cast<DWORD>(buffer.size()), &read, nullptr) &&
           read > 0) {
    }
}

int fail(std::string_view what, DWORD code) {
    std::cerr << "tallyra-exit-event: " << what << ": " << tallyra::win32::error_text(code) << '\n';
    return kFailed;
}

// Holding the event open (--hold) creates it, so that an instance started
// meanwhile opens it already set; otherwise only an existing one is set.
int set_event(const Options& options) {
    const UniqueHandle event(
        options.hold ? CreateEventW(nullptr, TRUE, FALSE, tallyra::win32::kExitEventName)
                     : OpenEventW(EVENT_MODIFY_STATE, FALSE, tallyra::win32::kExitEventName));
    if (!event) {
        const DWORD code = GetLastError();
        return code == ERROR_FILE_NOT_FOUND ? kSet : fail("cannot open the exit event", code);
    }
    if (!SetEvent(event.get())) {
        return fail("cannot set the exit event", GetLastError());
    }
    if (options.hold) {
        wait_for_end_of_input();
    }
    return kSet;
}

// The running instance owns its mutex until it ends; an abandoned mutex is an
// instance that ended too.
int wait_for_end(DWORD wait_ms) {
    const UniqueHandle mutex(OpenMutexW(SYNCHRONIZE, FALSE, tallyra::win32::kInstanceMutexName));
    if (!mutex) {
        return kSet;
    }
    switch (WaitForSingleObject(mutex.get(), wait_ms)) {
    case WAIT_OBJECT_0:
    case WAIT_ABANDONED:
        ReleaseMutex(mutex.get());
        return kSet;
    case WAIT_TIMEOUT:
        std::cerr << "tallyra-exit-event: Tallyra still runs after " << wait_ms / 1000 << " s\n";
        return kStillRunning;
    default:
        return fail("cannot wait for Tallyra to end", GetLastError());
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::vector<std::string_view> arguments(argv + 1, argv + argc);
    const auto options = parse_exit_event_arguments(arguments, false);
    if (!options) {
        std::cerr << kUsageText;
        return kUsage;
    }
    const int result = set_event(*options);
    if (result != kSet || options->wait.count() == 0) {
        return result;
    }
    return wait_for_end(static_cast<DWORD>(options->wait.count()) * 1000);
}
