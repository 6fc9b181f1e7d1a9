#include "app/commands.hpp"

#include "app/installer_language.hpp"

namespace tallyra {

using nlohmann::json;

void fit_to_monitor(Window& window, PlacementStore& placement) {
    if (window.is_maximized().value_or(false) || window.is_minimized().value_or(false)) {
        return;
    }
    const auto key = monitor_key(window);
    bool new_monitor = false;
    {
        auto record = placement.lock();
        // Without a key there is nothing to compare with, and the size stays.
        new_monitor = key && record->last_fitted_monitor != key;
        record->last_fitted_monitor = key;
    }
    if (new_monitor) {
        (void)window.set_inner_size_logical(kStandardSize);
    }
    fit_to_work_area(window);
    remember_placement(window, placement);
}

bool Commands::operator()(std::string_view name, const json& /*args*/, Window& sender,
                          const Shell::Reply& reply) const {
    if (name == "read_clipboard") {
        shell_->read_clipboard_text([reply](std::optional<std::string> text) {
            reply(text ? json(std::move(*text)) : json(nullptr));
        });
        return true;
    }
    if (name == "fit_to_monitor") {
        fit_to_monitor(sender, *placement_);
        reply(json(nullptr));
        return true;
    }
    if (name == "open_orvo") {
        (void)shell_->open_uri(settings_.maker_address);
        reply(json(nullptr));
        return true;
    }
    if (name == "installer_language") {
        const auto language = installer_language(settings_.language_file);
        reply(language ? json(*language) : json(nullptr));
        return true;
    }
    return false;
}

} // namespace tallyra
