#include "app/commands.hpp"

#include <array>

namespace tallyra {

namespace {

using nlohmann::json;

struct Command {
    std::string_view name;
    json (*run)(Window& sender);
};

// Registered so that the page's calls already succeed; fitting the window,
// opening the maker's site and reading the installer's language come with the
// placement memory. Null is what the page treats as no news.
json fit_to_monitor(Window& /*sender*/) {
    return nullptr;
}
json open_orvo(Window& /*sender*/) {
    return nullptr;
}
json installer_language(Window& /*sender*/) {
    return nullptr;
}

constexpr std::array kCommands = std::to_array<Command>({
    {"fit_to_monitor", fit_to_monitor},
    {"open_orvo", open_orvo},
    {"installer_language", installer_language},
});

} // namespace

std::optional<json> handle_command(std::string_view name, Window& sender) {
    for (const Command& command : kCommands) {
        if (command.name == name) {
            return command.run(sender);
        }
    }
    return std::nullopt;
}

} // namespace tallyra
