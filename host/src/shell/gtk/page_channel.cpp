/*
 * Carries messages between the page and the host over WebKitGTK. Each incoming script message is
 * wrapped with its reply in a shared PendingReply and handed to the handler with a send callback.
 * Outgoing messages run as a delivery script in the view. The reply is answered once, by send, or
 * with an error when the last holder drops the PendingReply unanswered. After close the signal is
 * disconnected and the view forgotten, so send does nothing and no more messages arrive.
 */
#include "shell/gtk/page_channel.hpp"

#include "bridge/wire.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/guard.hpp"
#include "shell/json_text.hpp"

#include <memory>
#include <string>
#include <utility>

namespace tallyra::gtk {

namespace {

// What the bridge hears when a message never reached the shell (a failure
// on the way); it turns this into the refusal of that call.
constexpr const char* kUnanswered = "the host failed to answer";

// The reply channel of one message, kept until the shell answers it.
class PendingReply {
public:
    // Takes its own references to the context and reply, so the shell can answer after the signal
    // callback has returned.
    PendingReply(JSCContext* context, WebKitScriptMessageReply* reply)
        : context_(JSC_CONTEXT(g_object_ref(context))),
          reply_(webkit_script_message_reply_ref(reply)) {}
    // A reply still held here was never answered, so the page's promise is rejected instead of
    // left pending.
    ~PendingReply() {
        if (reply_ != nullptr) {
            webkit_script_message_reply_return_error_message(reply_, kUnanswered);
            webkit_script_message_reply_unref(reply_);
        }
    }
    PendingReply(const PendingReply&) = delete;
    PendingReply& operator=(const PendingReply&) = delete;
    PendingReply(PendingReply&&) = delete;
    PendingReply& operator=(PendingReply&&) = delete;

    // Everything that can throw comes before the one call that answers.
    void send(const nlohmann::json& message) {
        if (reply_ == nullptr) {
            return;
        }
        const std::string text = json_text(message);
        const GObjectPtr<JSCValue> answer(jsc_value_new_from_json(context_.get(), text.c_str()));
        webkit_script_message_reply_return_value(reply_, answer.get());
        // Clearing reply_ makes a second send do nothing and stops the destructor from rejecting a
        // call that was answered.
        webkit_script_message_reply_unref(std::exchange(reply_, nullptr));
    }

private:
    GObjectPtr<JSCContext> context_;
    WebKitScriptMessageReply* reply_;
};

} // namespace

PageChannel::PageChannel(WebKitWebView* view, Handler handler)
    : view_(view), content_manager_(webkit_web_view_get_user_content_manager(view)),
      handler_(std::move(handler)) {
    // The ::tallyra detail selects only messages posted to the script message handler of that
    // name.
    handler_id_ = g_signal_connect(content_manager_, "script-message-with-reply-received::tallyra",
                                   G_CALLBACK(on_message), this);
}

void PageChannel::close() {
    if (handler_id_ != 0) {
        g_signal_handler_disconnect(content_manager_, std::exchange(handler_id_, 0));
    }
    view_ = nullptr;
}

void PageChannel::send(const nlohmann::json& message) {
    if (view_ == nullptr) {
        return;
    }
    const std::string script = bridge::delivery_script(message);
    webkit_web_view_evaluate_javascript(view_, script.c_str(), -1, nullptr, nullptr, nullptr,
                                        nullptr, nullptr);
}

// A message the host fails on still settles: the page's promise rejects.
gboolean PageChannel::on_message(WebKitUserContentManager* /*manager*/, JSCValue* message,
                                 WebKitScriptMessageReply* reply, gpointer self) {
    auto* channel = static_cast<PageChannel*>(self);
    bool taken = false;
    guarded(
        "a call from the page",
        [&] {
            auto pending = std::make_shared<PendingReply>(jsc_value_get_context(message), reply);
            // From here the PendingReply owns the reply, so the fallback must not answer it a
            // second time.
            taken = true;
            const GCharPtr text(jsc_value_to_json(message, 0));
            const char* uri =
                channel->view_ != nullptr ? webkit_web_view_get_uri(channel->view_) : nullptr;
            channel->handler_(uri, text ? text.get() : "",
                              [pending](const nlohmann::json& answer) { pending->send(answer); });
        },
        [&] {
            if (!taken) {
                webkit_script_message_reply_return_error_message(reply, kUnanswered);
            }
        });
    return TRUE;
}

} // namespace tallyra::gtk
