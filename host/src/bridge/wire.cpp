/*
 * Parses the page's JSON calls and builds the host's replies, events and delivery script.
 * read_call parses without exceptions and extracts the id first, so even a malformed message is
 * answered with its id; parse then checks the rest of the shape. reply_message and event_message
 * build the outgoing JSON, which delivery_script wraps for transports that run scripts.
 */
#include "bridge/wire.hpp"

#include "shell/json_text.hpp"

#include <algorithm>
#include <array>
#include <string>

namespace tallyra::bridge {

using nlohmann::json;

namespace {

Error malformed(const std::string& what) {
    return {ErrorCode::invalid_argument, "malformed bridge message: " + what};
}

// Only an integer from 0 to max_call_id counts: 1.5, a negative number or 9007199254740992 all
// give no id.
std::optional<std::uint64_t> usable_id(const json& message) {
    const auto id = message.find("id");
    if (id == message.end() || !id->is_number_integer()) {
        return std::nullopt;
    }
    if (id->is_number_unsigned()) {
        const auto value = id->get<std::uint64_t>();
        return value <= max_call_id ? std::optional(value) : std::nullopt;
    }
    const auto value = id->get<std::int64_t>();
    return value >= 0 ? std::optional(static_cast<std::uint64_t>(value)) : std::nullopt;
}

Result<Call> parse(const json& message, std::optional<std::uint64_t> id) {
    // Any member outside these four fails the message, and this is checked before the id, so an
    // extra member is reported even when the id is missing.
    constexpr std::array<std::string_view, 4> kMembers = {"id", "kind", "name", "args"};
    for (const auto& [member, value] : message.items()) {
        if (std::find(kMembers.begin(), kMembers.end(), member) == kMembers.end()) {
            return malformed("unknown member " + json_text(json(member)));
        }
    }
    if (!id) {
        return malformed("no id (a whole number from 0 to 2^53 - 1)");
    }
    const auto kind = message.find("kind");
    const auto name = message.find("name");
    if (kind == message.end() || !kind->is_string()) {
        return malformed("no kind");
    }
    if (name == message.end() || !name->is_string()) {
        return malformed("no name");
    }
    // The kind starts as command and switches only for "window"; any other string fails, so no
    // call leaves with an unchecked kind.
    Call call{*id, Call::Kind::command, name->get<std::string>(), nullptr};
    if (*kind == "window") {
        call.kind = Call::Kind::window;
    } else if (*kind != "command") {
        return malformed("unknown kind");
    }
    // A missing args stays null, the same as an explicit null; arrays, strings and numbers are
    // refused.
    if (const auto args = message.find("args"); args != message.end()) {
        if (!args->is_object() && !args->is_null()) {
            return malformed("arguments must be an object");
        }
        call.args = *args;
    }
    return call;
}

} // namespace

Incoming read_call(std::string_view text) {
    // With allow_exceptions false, invalid text yields a discarded value rather than a throw; that
    // value is not an object, so it is refused here.
    const json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!message.is_object()) {
        return {std::nullopt, malformed("not an object")};
    }
    const auto id = usable_id(message);
    return {id, parse(message, id)};
}

json reply_message(std::optional<std::uint64_t> id, const Result<json>& result) {
    json reply = {{"id", id ? json(*id) : json(nullptr)}, {"ok", result.ok()}};
    if (result.ok()) {
        reply["value"] = result.value();
    } else {
        reply["error"] = result.error().message;
    }
    return reply;
}

// Only moved, resized and scale_changed reach the page; any other kind yields nothing, so the
// caller sends no message.
std::optional<json> event_message(const WindowEvent& event) {
    switch (event.kind) {
    case WindowEvent::Kind::moved:
        return json{{"kind", "event"},
                    {"name", "moved"},
                    {"args", {{"x", event.position.x}, {"y", event.position.y}}}};
    case WindowEvent::Kind::resized:
        return json{{"kind", "event"},
                    {"name", "resized"},
                    {"args", {{"width", event.size.width}, {"height", event.size.height}}}};
    case WindowEvent::Kind::scale_changed:
        return json{{"kind", "event"},
                    {"name", "scale-changed"},
                    {"args", {{"factor", event.scale_factor}}}};
    default:
        return std::nullopt;
    }
}

// bridge.js listens for this one event type; the message rides in its detail.
std::string delivery_script(const json& message) {
    return "window.dispatchEvent(new CustomEvent(\"tallyrahost:message\",{detail:" +
           json_text(message) + "}));";
}

} // namespace tallyra::bridge
