#pragma once
// The page in a WebView2 web view over the window: served from the embedded
// files on the page's own origin, the bridge injected at document creation,
// messages both ways as web messages, and the page policy of every backend
// (bridge/page_policy.hpp) applied to navigations, new windows, downloads
// and permissions. Needs the WebView2 SDK and, at run time, the runtime.

#include "shell/config.hpp"
#include "shell/shell.hpp"
#include "shell/win32/win32_window.hpp"

#include <functional>
#include <string>
#include <string_view>

namespace tallyra::win32 {

struct WebViewHandlers {
    // One message of the page, from the document at `sender_uri`.
    std::function<void(Window& sender, const char* sender_uri, std::string_view message,
                       const Shell::SendToPage& send)>
        message;
    // The web view could not be made; the program cannot go on.
    std::function<void(const std::string& error)> failed;
};

// Starts making the web view and, once made, attaches it to `window` and
// loads the page. Asynchronous: the loop must run.
void create_web_view(Win32Window& window, const ShellConfig& config, WebViewHandlers handlers);

} // namespace tallyra::win32
