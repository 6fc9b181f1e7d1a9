// Tallyra for Windows: one frameless window, one instance per logon, ended
// by the installer through the exit event.

#include "shell/win32/main_window.hpp"
#include "shell/win32/webview_runtime.hpp"
#include "system/exit_event.hpp"
#include "system/thread_name.hpp"
#include "system/win32/instance_guard.hpp"

#include <cstdlib>
#include <exception>
#include <iostream>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <thread>

namespace {

using namespace tallyra::win32;

// On the standard error stream (when there is one) and, being a program
// without a console, in a message box; the test build shows none.
int fail(const std::string& text) {
    const std::string message = "error while running Tallyra: " + text;
    std::cerr << message << std::endl;
#ifndef TALLYRA_TEST_BUILD
    const int length = MultiByteToWideChar(CP_UTF8, 0, message.c_str(), -1, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(length), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, message.c_str(), -1, wide.data(), length);
    MessageBoxW(nullptr, wide.c_str(), L"Tallyra", MB_OK | MB_ICONERROR);
#endif
    return EXIT_FAILURE;
}

// Waits for the exit event and then closes the window, which ends the loop
// with exit code 0; when the window no longer takes it, ends the process.
std::thread listen_for_exit(tallyra::system::ExitEvent& event, HWND window) {
    return std::thread([&event, window] {
        tallyra::system::name_this_thread("installer-exit");
        if (event.wait() && !PostMessageW(window, WM_CLOSE, 0, 0)) {
            TerminateProcess(GetCurrentProcess(), 0);
        }
    });
}

int run(bool with_web_view) {
    std::unique_ptr<MainWindow> window;
    auto guard = InstanceGuard::claim([&window] {
        if (window) {
            window->bring_forward();
        }
    });
    if (!guard.ok()) {
        return fail(guard.error().message);
    }
    if (!guard.value()) {
        return EXIT_SUCCESS; // the running instance took the start
    }
    if (with_web_view) {
        if (const auto missing = missing_webview_runtime()) {
            return fail(*missing);
        }
    }
    window = std::make_unique<MainWindow>();
    auto event = tallyra::system::open_exit_event({});
    if (!event.ok()) {
        return fail(event.error().message);
    }
    std::thread listener = listen_for_exit(*event.value(), window->handle());

    MSG message;
    while (GetMessageW(&message, nullptr, 0, 0) > 0) {
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    guard.value()->stop_listening();
    event.value()->interrupt();
    listener.join();
    return EXIT_SUCCESS;
}

} // namespace

int main(int argc, char** argv) {
    bool with_web_view = true;
#ifdef TALLYRA_TEST_BUILD
    // The window alone, where no web view can run (wine).
    for (const std::string_view argument : std::span<char*>(argv + 1, argv + argc)) {
        with_web_view = with_web_view && argument != "--no-web-view";
    }
#else
    (void)argc;
    (void)argv;
#endif
    try {
        return run(with_web_view);
    } catch (const std::exception& error) {
        return fail(error.what());
    }
}
