#pragma once
// The main window: frameless (no caption, the system shadow and invisible
// resize borders kept), rounded corners, #05070A until the page paints,
// created hidden at 700 x 700 logical pixels, centred on its monitor, and
// never smaller than its minimum size.

#include <windows.h>

namespace tallyra::win32 {

class MainWindow {
public:
    // The class name other processes (and tests) find the window by.
    static constexpr const wchar_t* kClassName = L"nl.orvo.tallyra.window";

    MainWindow();
    ~MainWindow();
    MainWindow(const MainWindow&) = delete;
    MainWindow& operator=(const MainWindow&) = delete;
    MainWindow(MainWindow&&) = delete;
    MainWindow& operator=(MainWindow&&) = delete;

    [[nodiscard]] HWND handle() const { return window_; }
    // Shown once; the 1.5 s fallback does nothing after the page showed it.
    void show();
    // Restored from minimized, shown and focused: a later start's hand-over.
    void bring_forward();

private:
    static LRESULT CALLBACK procedure(HWND window, UINT message, WPARAM wparam, LPARAM lparam);
    LRESULT handle_message(HWND window, UINT message, WPARAM wparam, LPARAM lparam);

    HWND window_ = nullptr;
    HBRUSH background_ = nullptr;
    bool shown_ = false;
    SIZE minimum_logical_{700, 700};
};

} // namespace tallyra::win32
