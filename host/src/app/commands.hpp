#pragma once
// The host commands the page sends over the command channel.

#include "app/placement.hpp"
#include "shell/shell.hpp"

#include <filesystem>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <string_view>

namespace tallyra {

struct CommandSettings {
    std::string maker_address;           // opened by open_orvo
    std::filesystem::path language_file; // read by installer_language
};

// The host's commands, answered on the event-loop thread. A failure inside a
// command answers null; only an unknown name and arguments a command does not
// take are refused.
class Commands {
public:
    Commands(Shell& shell, PlacementStore& placement, CommandSettings settings)
        : shell_(&shell), placement_(&placement), settings_(std::move(settings)) {}

    // Answers the command `name` through `reply` (read_clipboard later, once
    // the clipboard's owner has answered) and returns true; false when the
    // host has no command of that name. Names are compared byte for byte;
    // `args` is an object or null.
    bool operator()(std::string_view name, const nlohmann::json& args, Window& sender,
                    const Shell::Reply& reply) const;

private:
    Shell* shell_;
    PlacementStore* placement_;
    CommandSettings settings_;
};

// Fits the window into its monitor's work area, first bringing it back to the
// standard size on a monitor other than the one it was last fitted on, and
// records the placement. Nothing happens while it is maximized or minimized.
void fit_to_monitor(Window& window, PlacementStore& placement);

} // namespace tallyra
