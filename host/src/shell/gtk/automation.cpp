#include "shell/gtk/automation.hpp"

#include <array>
#include <charconv>
#include <string>
#include <string_view>

namespace tallyra::gtk {

namespace {

struct Automation {
    WebKitWebView* view;
    std::string name;
    std::array<guint64, 3> version{};
};

// "2.5.0" → {2, 5, 0}; parts that are missing stay 0.
void read_version(std::string_view text, std::array<guint64, 3>& parts) {
    for (guint64& part : parts) {
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), part);
        if (error != std::errc{} || end == text.data() + text.size()) {
            return;
        }
        text.remove_prefix(static_cast<std::size_t>(end - text.data()) + 1);
    }
}

// The program has one window: every browsing context the session asks for
// is the main view.
WebKitWebView* hand_over_view(WebKitAutomationSession* /*session*/, gpointer data) {
    return static_cast<Automation*>(data)->view;
}

void on_started(WebKitWebContext* /*context*/, WebKitAutomationSession* session, gpointer data) {
    auto* automation = static_cast<Automation*>(data);
    WebKitApplicationInfo* info = webkit_application_info_new();
    webkit_application_info_set_name(info, automation->name.c_str());
    webkit_application_info_set_version(info, automation->version[0], automation->version[1],
                                        automation->version[2]);
    webkit_automation_session_set_application_info(session, info);
    webkit_application_info_unref(info);
    g_signal_connect(session, "create-web-view", G_CALLBACK(hand_over_view), automation);
}

} // namespace

void allow_automation(WebKitWebContext* context, WebKitWebView* view, const ShellConfig& config) {
    // Lives as long as the context, which lives until the program ends.
    auto* automation = new Automation{view, config.product_name};
    read_version(config.version, automation->version);
    webkit_web_context_set_automation_allowed(context, TRUE);
    g_signal_connect_data(
        context, "automation-started", G_CALLBACK(on_started), automation,
        [](gpointer data, GClosure* /*closure*/) { delete static_cast<Automation*>(data); },
        G_CONNECT_DEFAULT);
}

} // namespace tallyra::gtk
