#pragma once
// The web view's navigation, new-window, download and permission requests
// and its context menu, answered by the portable rules (bridge/page_policy).

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"

namespace tallyra::gtk {

// `page` must outlive the view.
void keep_on_page(WebKitWebView* view, const PageConfig& page);

} // namespace tallyra::gtk
