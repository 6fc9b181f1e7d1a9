#pragma once
// The shell's catalogue of window operations the bridge can name. Which of
// them the page may call is the host's granted list (app/config.cpp).

#include "shell/result.hpp"
#include "shell/window.hpp"

#include <nlohmann/json.hpp>
#include <string_view>

namespace tallyra::bridge {

struct Operation {
    std::string_view name;
    Result<nlohmann::json> (*perform)(Window& window, const nlohmann::json& args);
};

// The operation of that name, or nullptr.
const Operation* find_operation(std::string_view name);

} // namespace tallyra::bridge
