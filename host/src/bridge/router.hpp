#pragma once
// The window operations the page's calls name, each checked against the
// granted list. The messages themselves are bridge/wire.hpp.

#include "shell/result.hpp"
#include "shell/window.hpp"

#include <nlohmann/json.hpp>
#include <span>
#include <string_view>

namespace tallyra::bridge {

// Performs the window operation `name` when it is in `granted`; anything else
// is refused before the window is touched.
Result<nlohmann::json> call_window_operation(Window& window, std::string_view name,
                                             const nlohmann::json& args,
                                             std::span<const std::string_view> granted);

// Whether the shell knows an operation of this name (granted or not).
bool is_known_operation(std::string_view name);

} // namespace tallyra::bridge
