#pragma once
// The host commands the page sends over the command channel.

#include "shell/window.hpp"

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace tallyra {

// The answer to the command `name`, or std::nullopt when the host has no
// command of that name (the shell then rejects the call). Names are compared
// byte for byte.
std::optional<nlohmann::json> handle_command(std::string_view name, Window& sender);

} // namespace tallyra
