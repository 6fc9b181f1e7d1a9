/*
 * Decides navigations and permission requests for the web view, with is_page_origin as the test
 * for both.
 */
#include "bridge/page_policy.hpp"

#include "bridge/page_origin.hpp"

namespace tallyra::bridge {

Decision decide_navigation(const Navigation& navigation, const PageConfig& page) {
    switch (navigation.kind) {
    case Navigation::Kind::navigation:
        return is_page_origin(navigation.uri, page) ? Decision::allow : Decision::refuse;
    case Navigation::Kind::response:
        // What the view cannot show would become a download.
        return navigation.shows_in_view ? Decision::platform : Decision::refuse;
    case Navigation::Kind::new_window:
    // Any kind not handled above, new windows included, is refused.
    default:
        return Decision::refuse;
    }
}

bool grant_permission(Permission permission, const char* view_uri, const PageConfig& page) {
    // Every other permission is refused, and so is clipboard reading when the view's address is
    // null or off the page's origin.
    return permission == Permission::clipboard_read && is_page_origin(view_uri, page);
}

} // namespace tallyra::bridge
