/*
 * Serves page-scheme requests from the embedded files. on_request either answers at once or, under
 * the test options, keeps a reference to the request in held_ while hold_page_requests is set or
 * until page_delay after construction has passed. One timer then answers every held request
 * through answer. answer checks the host, finds the file, and finishes the request with a 200
 * response carrying the body, Content-Type, nosniff and, for HTML, the Content-Security-Policy.
 */
#include "shell/gtk/page_scheme.hpp"

#include "assets/csp.hpp"
#include "assets/page_files.hpp"
#include "shell/gtk/guard.hpp"

#include <memory>
#include <string>

namespace tallyra::gtk {

namespace {

void fail(WebKitURISchemeRequest* request, const char* message) {
    GError* error = g_error_new_literal(G_IO_ERROR, G_IO_ERROR_NOT_FOUND, message);
    webkit_uri_scheme_request_finish_error(request, error);
    g_error_free(error);
}

// Hands the decoded body to GLib without copying it.
GObjectPtr<GInputStream> body_stream(std::string body) {
    // The heap string is owned by the GBytes and deleted by the free function when GLib drops the
    // last reference, so the body bytes are not copied.
    auto* owned = new std::string(std::move(body));
    GBytes* bytes = g_bytes_new_with_free_func(
        owned->data(), owned->size(), [](gpointer text) { delete static_cast<std::string*>(text); },
        owned);
    GObjectPtr<GInputStream> stream(g_memory_input_stream_new_from_bytes(bytes));
    g_bytes_unref(bytes);
    return stream;
}

} // namespace

PageScheme::PageScheme(WebKitWebContext* context, const PageConfig& page, const TestOptions& test)
    : host_(page.host), test_(test) {
    webkit_web_context_register_uri_scheme(context, page.scheme.c_str(), on_request, this, nullptr);
    // A secure origin of its own: local storage persists under it, and the
    // page gets the APIs browsers keep for secure contexts (clipboard).
    webkit_security_manager_register_uri_scheme_as_secure(
        webkit_web_context_get_security_manager(context), page.scheme.c_str());
}

PageScheme::~PageScheme() {
    // A pending delay timer would otherwise call answer_held with a pointer to a destroyed scheme.
    if (delay_source_ != 0) {
        g_source_remove(delay_source_);
    }
}

// A request the host fails on is finished with an error, never left open.
void PageScheme::on_request(WebKitURISchemeRequest* request, gpointer self) {
    auto* scheme = static_cast<PageScheme*>(self);
    guarded(
        "serving a page file",
        [&] {
            // Time left until page_delay after construction; created at t with a 300 ms delay, a
            // request at t+120 ms waits 180 ms.
            const auto wait =
                scheme->created_ + scheme->test_.page_delay - std::chrono::steady_clock::now();
            if (scheme->test_.hold_page_requests || wait.count() > 0) {
                scheme->held_.emplace_back(WEBKIT_URI_SCHEME_REQUEST(g_object_ref(request)));
                // Every wait ends at the same moment, created_ plus page_delay, so the first timer
                // covers each later request; while hold_page_requests is set no timer is armed and
                // held requests stay held.
                if (!scheme->test_.hold_page_requests && scheme->delay_source_ == 0) {
                    // Rounded up so the timer never fires before the deadline: a 180.4 ms wait
                    // becomes 181 ms.
                    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(wait).count();
                    scheme->delay_source_ =
                        g_timeout_add(static_cast<guint>(ms), answer_held, scheme);
                }
                return;
            }
            scheme->answer(request);
        },
        [request] { fail(request, "the host failed to serve this file"); });
}

gboolean PageScheme::answer_held(gpointer self) {
    auto* scheme = static_cast<PageScheme*>(self);
    scheme->delay_source_ = 0;
    for (const auto& request : scheme->held_) {
        WebKitURISchemeRequest* held = request.get();
        // Each held request is guarded on its own, so one failure still lets the rest be answered.
        guarded(
            "serving a page file", [&] { scheme->answer(held); },
            [held] { fail(held, "the host failed to serve this file"); });
    }
    scheme->held_.clear();
    return G_SOURCE_REMOVE;
}

void PageScheme::answer(WebKitURISchemeRequest* request) const {
    GUri* uri = g_uri_parse(webkit_uri_scheme_request_get_uri(request), G_URI_FLAGS_NONE, nullptr);
    // Requests for another host under the same scheme are refused rather than served.
    const bool own_host = uri != nullptr && g_strcmp0(g_uri_get_host(uri), host_.c_str()) == 0;
    if (uri != nullptr) {
        g_uri_unref(uri);
    }
    auto response =
        own_host ? assets::respond_to(webkit_uri_scheme_request_get_path(request)) : std::nullopt;
    if (!response) {
        fail(request, "not part of the page");
        return;
    }
    if (test_.timeline) {
        test_.timeline(std::string("served ") + webkit_uri_scheme_request_get_path(request));
    }
    // A test can flip the lowest bit of the last byte of one named file to give it a corrupt body.
    if (!response->body.empty() &&
        test_.corrupt_page_file == webkit_uri_scheme_request_get_path(request)) {
        response->body.back() ^= 1;
    }
    // The size is read before the body is moved into the stream.
    const auto size = static_cast<gint64>(response->body.size());
    const auto stream = body_stream(std::move(response->body));
    const GObjectPtr<WebKitURISchemeResponse> answer(
        webkit_uri_scheme_response_new(stream.get(), size));
    const std::string content_type(response->content_type);
    // With nosniff, WebKit reads the type from the headers, not from
    // webkit_uri_scheme_response_set_content_type.
    SoupMessageHeaders* headers = soup_message_headers_new(SOUP_MESSAGE_HEADERS_RESPONSE);
    soup_message_headers_append(headers, "Content-Type", content_type.c_str());
    soup_message_headers_append(headers, "X-Content-Type-Options", "nosniff");
    if (response->is_html) {
        soup_message_headers_append(headers, "Content-Security-Policy",
                                    assets::page_content_security_policy().c_str());
    }
    webkit_uri_scheme_response_set_status(answer.get(), 200, nullptr);
    webkit_uri_scheme_response_set_content_type(answer.get(), content_type.c_str());
    webkit_uri_scheme_response_set_http_headers(answer.get(), headers);
    webkit_uri_scheme_request_finish_with_response(request, answer.get());
}

} // namespace tallyra::gtk
