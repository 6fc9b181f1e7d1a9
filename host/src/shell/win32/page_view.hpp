#pragma once
// The web view inside the window, as the window sees it: laid over the
// client area, zoomed, themed, focused, and the page's message channel. The
// window runs without one where no web view can run (the test build under
// wine), and until the view's asynchronous creation has finished.

#include "shell/types.hpp"

#include <nlohmann/json.hpp>
#include <string>
#include <windows.h>

namespace tallyra::win32 {

class PageView {
public:
    PageView() = default;
    virtual ~PageView() = default;
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;
    PageView(PageView&&) = delete;
    PageView& operator=(PageView&&) = delete;

    virtual void set_bounds(const RECT& client) = 0;
    virtual void set_visible(bool visible) = 0;
    virtual bool set_zoom(double factor) = 0;
    virtual bool set_theme(Theme theme) = 0;
    // Keyboard focus into the page.
    virtual void focus() = 0;
    virtual void run_script(const std::string& source) = 0;
    // One message for the page's bridge.
    virtual void send(const nlohmann::json& message) = 0;
};

} // namespace tallyra::win32
