/*
 * Parses the address with GLib and accepts it only when the scheme matches exactly, the host
 * matches ignoring ASCII case, and it has no user part and no port; null or unparsable addresses
 * are refused.
 */
#include "shell/gtk/page_origin.hpp"

#include <glib.h>

namespace tallyra::gtk {

bool is_page_origin(const char* uri, const PageConfig& page) {
    if (uri == nullptr) {
        return false;
    }
    GUri* parsed = g_uri_parse(uri, G_URI_FLAGS_NONE, nullptr);
    if (parsed == nullptr) {
        return false;
    }
    const char* host = g_uri_get_host(parsed);
    const bool same = g_strcmp0(g_uri_get_scheme(parsed), page.scheme.c_str()) == 0 &&
                      host != nullptr && g_ascii_strcasecmp(host, page.host.c_str()) == 0 &&
                      g_uri_get_userinfo(parsed) == nullptr && g_uri_get_port(parsed) == -1;
    g_uri_unref(parsed);
    return same;
}

} // namespace tallyra::gtk
