#pragma once
// What the web view may do besides showing the page, decided once for every
// backend: the page stays on its own origin (links elsewhere, new windows and
// downloads are refused; the maker's link goes through a command), and of the
// permissions only reading the clipboard is granted, while the view shows
// the page's origin. Nothing is left for the platform to decide by default
// but responses it can show.

#include "shell/config.hpp"

#include <optional>
#include <string_view>

namespace tallyra::bridge {

struct Navigation {
    enum class Kind {
        navigation, // the view is to load an address
        new_window, // the page asked for another window
        response,   // an answer arrived; `shows_in_view` is whether the view can show it
    };
    Kind kind = Kind::navigation;
    const char* uri = nullptr; // the address asked for (navigation)
    bool shows_in_view = true; // response
};

enum class Decision {
    allow,
    refuse,
    platform, // the platform's own handling (a response the view can show)
};

Decision decide_navigation(const Navigation& navigation, const PageConfig& page);

enum class Permission { clipboard_read, other };

// `view_uri`: the address the view shows now, or nullptr.
bool grant_permission(Permission permission, const char* view_uri, const PageConfig& page);

} // namespace tallyra::bridge
