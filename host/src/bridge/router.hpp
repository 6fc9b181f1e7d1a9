#pragma once
// The page's side of the script bridge, seen from the host: the messages the
// injected script posts, the window operations they name (each checked
// against the granted list), and the script that delivers window events.

#include "shell/result.hpp"
#include "shell/types.hpp"
#include "shell/window.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace tallyra::bridge {

struct Message {
    enum class Kind { command, window };
    Kind kind;
    std::string name;
    nlohmann::json args; // an object, or null when the call has no arguments
};

// Reads `{ "kind": "command" | "window", "name": string, "args": object | null }`.
Result<Message> parse_message(std::string_view text);

// Performs the window operation `name` when it is in `granted`; anything else
// is refused before the window is touched.
Result<nlohmann::json> call_window_operation(Window& window, std::string_view name,
                                             const nlohmann::json& args,
                                             std::span<const std::string_view> granted);

// Whether the shell knows an operation of this name (granted or not).
bool is_known_operation(std::string_view name);

// The script that hands a window event to the page's listeners, or none for
// events the page does not receive.
std::optional<std::string> page_event_script(const WindowEvent& event);

} // namespace tallyra::bridge
