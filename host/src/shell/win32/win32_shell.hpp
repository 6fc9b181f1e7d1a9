#pragma once
// The shell's Win32 + WebView2 backend.

#include "shell/shell.hpp"

#include <memory>

namespace tallyra::win32 {

// `with_web_view` false (test builds under wine, where no runtime exists)
// runs the window alone, painted #05070A; everything else works as shipped.
std::unique_ptr<Shell> make_win32_shell(ShellConfig config, bool with_web_view = true);

} // namespace tallyra::win32
