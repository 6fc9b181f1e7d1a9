#pragma once
// The shell's GTK 3 + WebKitGTK 4.1 backend.

#include "shell/gtk/compat.hpp"
#include "shell/shell.hpp"

#include <functional>
#include <memory>

namespace tallyra::gtk {

// What only the test build hands the backend; the shipped program passes none.
struct TestSeams {
    // When set, the main web view is created as one an automation session
    // may control, and this is called with the context and that view.
    std::function<void(WebKitWebContext*, WebKitWebView*)> automation;
};

std::unique_ptr<Shell> make_gtk_shell(ShellConfig config, TestSeams seams = {});

} // namespace tallyra::gtk
