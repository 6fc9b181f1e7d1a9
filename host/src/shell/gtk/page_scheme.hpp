#pragma once
// The page's URI scheme: answers every request from the embedded files, with
// the Content-Type and, on HTML, the Content-Security-Policy in the headers.

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"

#include <string>
#include <vector>

namespace tallyra::gtk {

class PageScheme {
public:
    PageScheme(WebKitWebContext* context, const PageConfig& page, bool hold_requests);
    ~PageScheme() = default;
    PageScheme(const PageScheme&) = delete;
    PageScheme& operator=(const PageScheme&) = delete;
    PageScheme(PageScheme&&) = delete;
    PageScheme& operator=(PageScheme&&) = delete;

private:
    static void on_request(WebKitURISchemeRequest* request, gpointer self);
    void answer(WebKitURISchemeRequest* request) const;

    std::string host_;
    bool hold_requests_;
    std::vector<GObjectPtr<WebKitURISchemeRequest>> held_;
};

} // namespace tallyra::gtk
