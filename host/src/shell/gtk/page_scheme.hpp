#pragma once
// The page's URI scheme: answers every request from the embedded files, with
// the Content-Type and, on HTML, the Content-Security-Policy in the headers.

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"

#include <chrono>
#include <string>
#include <vector>

namespace tallyra::gtk {

class PageScheme {
public:
    PageScheme(WebKitWebContext* context, const PageConfig& page, const TestOptions& test);
    ~PageScheme();
    PageScheme(const PageScheme&) = delete;
    PageScheme& operator=(const PageScheme&) = delete;
    PageScheme(PageScheme&&) = delete;
    PageScheme& operator=(PageScheme&&) = delete;

private:
    static void on_request(WebKitURISchemeRequest* request, gpointer self);
    void answer(WebKitURISchemeRequest* request) const;
    static gboolean answer_held(gpointer self);

    std::string host_;
    const TestOptions& test_; // the shell's, which outlives the scheme
    std::vector<GObjectPtr<WebKitURISchemeRequest>> held_;
    std::chrono::steady_clock::time_point created_ = std::chrono::steady_clock::now();
    guint delay_source_ = 0;
};

} // namespace tallyra::gtk
