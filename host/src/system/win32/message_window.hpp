#pragma once
// A message-only window: invisible, never enumerated, a target for messages
// posted to this thread's loop.

#include <windows.h>

namespace tallyra::win32 {

// Registers `class_name` with `procedure` (once; a second registration fails
// harmlessly) and creates the window with `create_parameter` as its creation
// data; nullptr when the system refuses.
HWND create_message_window(const wchar_t* class_name, WNDPROC procedure, void* create_parameter);

} // namespace tallyra::win32
