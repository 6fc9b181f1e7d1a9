#include "bridge/router.hpp"

#include "bridge/operations.hpp"
#include "shell/json_text.hpp"

#include <algorithm>
#include <string>

namespace tallyra::bridge {

using nlohmann::json;

namespace {

Error malformed(const std::string& what) {
    return {ErrorCode::invalid_argument, "malformed bridge message: " + what};
}

} // namespace

Result<Message> parse_message(std::string_view text) {
    const json message = json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!message.is_object()) {
        return malformed("not an object");
    }
    const auto kind = message.find("kind");
    const auto name = message.find("name");
    if (kind == message.end() || !kind->is_string()) {
        return malformed("no kind");
    }
    if (name == message.end() || !name->is_string()) {
        return malformed("no name");
    }
    Message parsed{Message::Kind::command, name->get<std::string>(), nullptr};
    if (*kind == "window") {
        parsed.kind = Message::Kind::window;
    } else if (*kind != "command") {
        return malformed("unknown kind");
    }
    if (const auto args = message.find("args"); args != message.end()) {
        if (!args->is_object() && !args->is_null()) {
            return Error{ErrorCode::invalid_argument, "arguments must be an object"};
        }
        parsed.args = *args;
    }
    return parsed;
}

bool is_known_operation(std::string_view name) {
    return find_operation(name) != nullptr;
}

Result<json> call_window_operation(Window& window, std::string_view name, const json& args,
                                   std::span<const std::string_view> granted) {
    const Operation* operation = find_operation(name);
    if (operation == nullptr) {
        return Error{ErrorCode::unknown, "unknown window operation: " + std::string(name)};
    }
    if (std::find(granted.begin(), granted.end(), name) == granted.end()) {
        return Error{ErrorCode::not_granted,
                     "window operation not granted to the page: " + std::string(name)};
    }
    return operation->perform(window, args);
}

std::optional<std::string> page_event_script(const WindowEvent& event) {
    std::string name;
    json detail;
    switch (event.kind) {
    case WindowEvent::Kind::moved:
        name = "moved";
        detail = {{"x", event.position.x}, {"y", event.position.y}};
        break;
    case WindowEvent::Kind::resized:
        name = "resized";
        detail = {{"width", event.size.width}, {"height", event.size.height}};
        break;
    case WindowEvent::Kind::scale_changed:
        name = "scale-changed";
        detail = {{"factor", event.scale_factor}};
        break;
    default:
        return std::nullopt;
    }
    // Listeners registered through tallyraHost.window.on receive `detail`.
    return "window.dispatchEvent(new CustomEvent(" + json_text(json("tallyrahost:" + name)) +
           ",{detail:" + json_text(detail) + "}));";
}

} // namespace tallyra::bridge
