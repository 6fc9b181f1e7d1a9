#pragma once
// Whether the WebView2 runtime is installed, asked through WebView2Loader.dll
// (shipped beside the program) before any window is made.

#include <optional>
#include <string>

namespace tallyra::win32 {

// Nothing when a runtime is available; otherwise why not, for the person.
std::optional<std::string> missing_webview_runtime();

} // namespace tallyra::win32
