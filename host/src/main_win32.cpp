// Tallyra for Windows: the host of main.cpp on the Win32 + WebView2 shell.

#include "app/config.hpp"
#include "app/host.hpp"
#include "shell/win32/wide_text.hpp"
#include "shell/win32/win32_shell.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <span>
#include <string>
#include <string_view>
#include <windows.h>

namespace {

// On the standard error stream (when there is one) and, being a program
// without a console, in a message box; the test build shows none.
int fail(const std::string& text) {
    const std::string message = "error while running Tallyra: " + text;
    std::cerr << message << std::endl;
#ifndef TALLYRA_TEST_BUILD
    MessageBoxW(nullptr, tallyra::win32::to_wide(message).c_str(), L"Tallyra",
                MB_OK | MB_ICONERROR);
#endif
    return EXIT_FAILURE;
}

// The window alone, where no web view can run (wine); test builds only.
bool wants_web_view([[maybe_unused]] std::span<char* const> arguments) {
#ifdef TALLYRA_TEST_BUILD
    for (const std::string_view argument : arguments) {
        if (argument == "--no-web-view") {
            return false;
        }
    }
#endif
    return true;
}

} // namespace

int main(int argc, char** argv) {
    const bool with_web_view = wants_web_view(std::span<char* const>(argv + 1, argv + argc));
    try {
        tallyra::Host host([with_web_view] {
            return tallyra::win32::make_win32_shell(tallyra::host_config(), with_web_view);
        });
        return host.run();
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
