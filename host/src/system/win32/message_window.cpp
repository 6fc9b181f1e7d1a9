/*
 * Creates a message-only window of a given class to receive messages posted to the calling thread.
 */
#include "system/win32/message_window.hpp"

namespace tallyra::win32 {

HWND create_message_window(const wchar_t* class_name, WNDPROC procedure, void* create_parameter) {
    const HINSTANCE module = GetModuleHandleW(nullptr);
    WNDCLASSEXW window_class{};
    window_class.cbSize = sizeof(window_class);
    window_class.lpfnWndProc = procedure;
    window_class.hInstance = module;
    window_class.lpszClassName = class_name;
    RegisterClassExW(&window_class);
    // HWND_MESSAGE as parent makes it message-only; size and style are zero since nothing is
    // shown.
    return CreateWindowExW(0, class_name, L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr, module,
                           create_parameter);
}

} // namespace tallyra::win32
