/*
 * Connects three signals of one WebKit view: one trims the context menu, and two pass navigation,
 * new-window, response and permission requests to the portable rules in bridge, then act on their
 * answer. keep_on_page gives both policy handlers the same PageConfig by address, so it is read on
 * every request. describe turns WebKit's decision object into the bridge's Navigation record
 * before decide_policy asks.
 */
#include "shell/gtk/web_view_policy.hpp"

#include "bridge/page_policy.hpp"
#include "shell/gtk/guard.hpp"

#include <algorithm>
#include <array>

namespace tallyra::gtk {

namespace {

// Only the editing entries of the context menu make sense in a calculator;
// reloading or navigating would lose the page.
gboolean keep_editing_entries(WebKitWebView* /*view*/, WebKitContextMenu* menu, GdkEvent* /*event*/,
                              WebKitHitTestResult* /*hit*/, gpointer /*data*/) {
    constexpr std::array kKept = {
        WEBKIT_CONTEXT_MENU_ACTION_CUT,
        WEBKIT_CONTEXT_MENU_ACTION_COPY,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE,
        WEBKIT_CONTEXT_MENU_ACTION_DELETE,
        WEBKIT_CONTEXT_MENU_ACTION_SELECT_ALL,
        WEBKIT_CONTEXT_MENU_ACTION_INPUT_METHODS,
        WEBKIT_CONTEXT_MENU_ACTION_UNICODE,
        WEBKIT_CONTEXT_MENU_ACTION_INSERT_EMOJI,
        WEBKIT_CONTEXT_MENU_ACTION_PASTE_AS_PLAIN_TEXT,
    };
    // Walks a copy of the item list, because removing an entry changes the menu's own list while
    // the loop would still be stepping through it.
    GList* items = g_list_copy(webkit_context_menu_get_items(menu));
    for (GList* item = items; item != nullptr; item = item->next) {
        auto* entry = WEBKIT_CONTEXT_MENU_ITEM(item->data);
        const auto action = webkit_context_menu_item_get_stock_action(entry);
        // Any other action is removed, including a custom one. For example, a menu of Copy, Reload
        // and Select All keeps only Copy and Select All.
        if (std::find(kKept.begin(), kKept.end(), action) == kKept.end()) {
            webkit_context_menu_remove(menu, entry);
        }
    }
    // Frees only the copy's links; the items themselves stay with the menu.
    g_list_free(items);
    return webkit_context_menu_get_n_items(menu) == 0 ? TRUE : FALSE; // TRUE: no menu
}

// Only a navigation action carries an address. The last field is whether WebKit can show a
// response's MIME type, and it is true for the other two kinds.
bridge::Navigation describe(WebKitPolicyDecision* decision, WebKitPolicyDecisionType type) {
    switch (type) {
    case WEBKIT_POLICY_DECISION_TYPE_NAVIGATION_ACTION: {
        WebKitNavigationAction* action = webkit_navigation_policy_decision_get_navigation_action(
            WEBKIT_NAVIGATION_POLICY_DECISION(decision));
        return {bridge::Navigation::Kind::navigation,
                webkit_uri_request_get_uri(webkit_navigation_action_get_request(action)), true};
    }
    case WEBKIT_POLICY_DECISION_TYPE_NEW_WINDOW_ACTION:
        return {bridge::Navigation::Kind::new_window, nullptr, true};
    case WEBKIT_POLICY_DECISION_TYPE_RESPONSE:
    default:
        return {bridge::Navigation::Kind::response, nullptr,
                webkit_response_policy_decision_is_mime_type_supported(
                    WEBKIT_RESPONSE_POLICY_DECISION(decision)) != FALSE};
    }
}

// A decision that fails is a refusal.
gboolean decide_policy(WebKitWebView* /*view*/, WebKitPolicyDecision* decision,
                       WebKitPolicyDecisionType type, gpointer page) {
    const auto answer = guarded(
        "a navigation decision",
        [&] {
            // The user data is the PageConfig that keep_on_page connected, read back as const.
            return bridge::decide_navigation(describe(decision, type),
                                             *static_cast<const PageConfig*>(page));
        },
        [] { return bridge::Decision::refuse; });
    // For allow and refuse, the decision is settled here and TRUE stops the signal. For platform,
    // FALSE leaves the request to WebKit's default handling.
    switch (answer) {
    case bridge::Decision::allow:
        webkit_policy_decision_use(decision);
        return TRUE;
    case bridge::Decision::refuse:
        webkit_policy_decision_ignore(decision);
        return TRUE;
    case bridge::Decision::platform:
    default:
        return FALSE;
    }
}

// Every request is answered, so nothing is left for WebKit to decide by
// default. A failure refuses.
gboolean answer_permission(WebKitWebView* view, WebKitPermissionRequest* request, gpointer page) {
    const bool allow = guarded(
        "a permission request",
        [&] {
            // Only clipboard reads are told apart. Any other request kind reaches the rules as
            // other, together with the view's current address.
            const auto kind = WEBKIT_IS_CLIPBOARD_PERMISSION_REQUEST(request)
                                  ? bridge::Permission::clipboard_read
                                  : bridge::Permission::other;
            return bridge::grant_permission(kind, webkit_web_view_get_uri(view),
                                            *static_cast<const PageConfig*>(page));
        },
        [] { return false; });
    if (allow) {
        webkit_permission_request_allow(request);
    } else {
        webkit_permission_request_deny(request);
    }
    return TRUE;
}

} // namespace

void keep_on_page(WebKitWebView* view, const PageConfig& page) {
    // GLib's user data pointer is non-const, but the handlers only read through it.
    auto* data = const_cast<PageConfig*>(&page); // NOLINT(cppcoreguidelines-pro-type-const-cast)
    g_signal_connect(view, "decide-policy", G_CALLBACK(decide_policy), data);
    // The menu handler needs no page data.
    g_signal_connect(view, "context-menu", G_CALLBACK(keep_editing_entries), nullptr);
    g_signal_connect(view, "permission-request", G_CALLBACK(answer_permission), data);
}

} // namespace tallyra::gtk
