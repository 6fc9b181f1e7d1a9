#pragma once
// The script bridge's wire format, the same over every transport (WebKit's
// script message handler, WebView2's web messages). The page sends calls,
// the host answers each with a reply of the same id and sends window events
// as messages of their own:
//
//   call   { "id": n, "kind": "command" | "window", "name": s, "args": object | null }
//   reply  { "id": n, "ok": true, "value": v }  or  { "id": n, "ok": false, "error": s }
//   event  { "kind": "event", "name": s, "args": object }
//
// A message of any other shape is refused whole: nothing it names is done.

#include "shell/result.hpp"
#include "shell/types.hpp"

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra::bridge {

struct Call {
    enum class Kind { command, window };
    std::uint64_t id = 0;
    Kind kind = Kind::command;
    std::string name;
    nlohmann::json args; // an object, or null when the call has no arguments
};

// The largest id: what a page's number holds exactly.
inline constexpr std::uint64_t max_call_id = (std::uint64_t{1} << 53U) - 1;

// A message from the page: the call, or why it was refused. The id is kept
// whenever the message carried a usable one, so even a refusal settles the
// call that sent it.
struct Incoming {
    std::optional<std::uint64_t> id;
    Result<Call> call;
};

Incoming read_call(std::string_view text);

// The reply that settles call `id`; a refused message without a usable id
// is answered with the id null, which settles nothing on the page.
nlohmann::json reply_message(std::optional<std::uint64_t> id, const Result<nlohmann::json>& result);

// The message that hands a window event to the page's listeners, or none for
// events the page does not receive.
std::optional<nlohmann::json> event_message(const WindowEvent& event);

// For transports that reach the page only by running a script in it
// (WebKitGTK): the script that hands `message` to the bridge.
std::string delivery_script(const nlohmann::json& message);

} // namespace tallyra::bridge
