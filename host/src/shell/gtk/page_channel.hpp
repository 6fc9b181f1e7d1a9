#pragma once
// The page's message channel over WebKitGTK: calls arrive through the script
// message handler "tallyra" with reply, and each reply goes back through it;
// window events reach the page as a script the view runs. What the messages
// say is portable (bridge/wire.hpp, Shell::handle_page_message).

#include "shell/gtk/compat.hpp"
#include "shell/shell.hpp"

#include <functional>
#include <nlohmann/json.hpp>
#include <string_view>

namespace tallyra::gtk {

class PageChannel {
public:
    // Takes one message of the page, from the document at `sender_uri` (the
    // view's address: WebKitGTK does not tell the frame, and the bridge is
    // injected into the top frame alone); `send` carries the reply.
    using Handler = std::function<void(const char* sender_uri, std::string_view message,
                                       const Shell::SendToPage& send)>;

    PageChannel(WebKitWebView* view, Handler handler);
    ~PageChannel() { close(); }
    PageChannel(const PageChannel&) = delete;
    PageChannel& operator=(const PageChannel&) = delete;
    PageChannel(PageChannel&&) = delete;
    PageChannel& operator=(PageChannel&&) = delete;

    // One message for the page's bridge.
    void send(const nlohmann::json& message);
    // The view is going: no more messages either way.
    void close();

private:
    static gboolean on_message(WebKitUserContentManager* manager, JSCValue* message,
                               WebKitScriptMessageReply* reply, gpointer self);

    WebKitWebView* view_;
    WebKitUserContentManager* content_manager_; // the shell keeps it alive
    Handler handler_;
    gulong handler_id_ = 0;
};

} // namespace tallyra::gtk
