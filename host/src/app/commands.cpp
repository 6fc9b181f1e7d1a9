#include "app/commands.hpp"

#include "app/compact.hpp"
#include "app/installer_language.hpp"

#include <cmath>

namespace tallyra {

using nlohmann::json;

namespace {

// The compact window's size as the page asks for it: whole logical pixels
// within what a screen can hold, or none.
std::optional<LogicalSize> compact_size(const json& args) {
    const auto extent = [&](const char* name) -> std::optional<double> {
        const auto member = args.find(name);
        if (member == args.end() || !member->is_number()) {
            return std::nullopt;
        }
        const double value = std::round(member->get<double>());
        return value >= 200 && value <= 8192 ? std::optional(value) : std::nullopt;
    };
    const auto width = extent("width");
    const auto height = extent("height");
    if (!width || !height) {
        return std::nullopt;
    }
    return LogicalSize{*width, *height};
}

// set_compact {on: true, width, height} or {on: false}; answers whether the
// arguments were understood.
bool set_compact(Window& window, PlacementStore& placement, const json& args) {
    if (!args.is_object() || !args.contains("on") || !args["on"].is_boolean()) {
        return false;
    }
    if (!args["on"].get<bool>()) {
        leave_compact(window, placement);
        return true;
    }
    const auto size = compact_size(args);
    if (size) {
        enter_compact(window, placement, *size);
    }
    return size.has_value();
}

// A text file's content is the page's history as CSV; far more than it can
// hold is no file the page means to write.
constexpr std::size_t kMaxSavedText = std::size_t{16} << 20;
constexpr std::size_t kMaxFileName = 255;

// save_text_file {text, name}: the text, and the name suggested in the
// dialog (a file name, no folder).
bool save_arguments(const json& args) {
    if (!args.is_object() || !args.contains("text") || !args["text"].is_string() ||
        !args.contains("name") || !args["name"].is_string()) {
        return false;
    }
    const auto& name = args["name"].get_ref<const std::string&>();
    return args["text"].get_ref<const std::string&>().size() <= kMaxSavedText && !name.empty() &&
           name.size() <= kMaxFileName &&
           name.find_first_of(std::string_view("/\\\0", 3)) == std::string::npos && name != "." &&
           name != "..";
}

const char* outcome_word(Shell::SaveOutcome outcome) {
    switch (outcome) {
    case Shell::SaveOutcome::saved:
        return "saved";
    case Shell::SaveOutcome::cancelled:
        return "cancelled";
    case Shell::SaveOutcome::failed:
        break;
    }
    return "error";
}

} // namespace

void fit_to_monitor(Window& window, PlacementStore& placement) {
    if (window.is_maximized().value_or(false) || window.is_minimized().value_or(false)) {
        return;
    }
    const auto key = monitor_key(window);
    bool new_monitor = false;
    {
        auto record = placement.lock();
        // Without a key there is nothing to compare with, and the size stays;
        // the compact window keeps its own size on every monitor.
        new_monitor = key && record->last_fitted_monitor != key && !record->compact;
        record->last_fitted_monitor = key;
    }
    if (new_monitor) {
        (void)window.set_inner_size_logical(kStandardSize);
    }
    fit_to_work_area(window);
    remember_placement(window, placement);
}

bool Commands::operator()(std::string_view name, const json& args, Window& sender,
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
    if (name == "set_compact") {
        if (set_compact(sender, *placement_, args)) {
            reply(json(nullptr));
        } else {
            reply(Error{ErrorCode::invalid_argument,
                        "bad argument: set_compact takes { on: boolean, width, height }"});
        }
        return true;
    }
    if (name == "save_text_file") {
        if (!save_arguments(args)) {
            reply(Error{ErrorCode::invalid_argument,
                        "bad argument: save_text_file takes { text: string, name: a file name }"});
            return true;
        }
        shell_->save_text_file(
            sender, args["text"].get<std::string>(), args["name"].get<std::string>(),
            [reply](Shell::SaveOutcome outcome) { reply(json(outcome_word(outcome))); });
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
