#pragma once
// The test build's automation mode: WebKitWebDriver starts the program and
// drives its one web view. Compiled into the test build only; the shipped
// program cannot be driven.

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"

namespace tallyra::gtk {

// Lets the context accept an automation session, which then gets `view`
// (created as controlled by automation) as its browsing context.
void allow_automation(WebKitWebContext* context, WebKitWebView* view, const ShellConfig& config);

} // namespace tallyra::gtk
