/*
 * Maps the names the page uses in window calls onto Window methods. Each Operation pairs a name
 * with a function that validates the JSON arguments, calls the window and turns the outcome into a
 * JSON result. Setters report through done, which yields null on success or else the window's
 * error. Queries report through answer, which serialises the value with a to_json overload or
 * fails when the window returned none. The table is kept sorted by name, checked at compile time,
 * so find_operation can binary-search it.
 */
#include "bridge/operations.hpp"

#include <algorithm>
#include <array>
#include <limits>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::bridge {

using nlohmann::json;

namespace {

// Every argument error carries invalid_argument with the usage text appended, e.g. "bad argument:
// set_zoom takes { factor: number }".
Error bad_argument(std::string_view what) {
    return {ErrorCode::invalid_argument, "bad argument: " + std::string(what)};
}

// Operations that return nothing reply with JSON null, so the page's call settles with no value.
Result<json> done(const Status& status) {
    if (!status.ok()) {
        return status.error();
    }
    return json(nullptr);
}

// Non-object args (including null for a call without arguments) and non-numeric members both give
// nothing, so callers see one failure case; integers are read as double as well.
std::optional<double> number_member(const json& args, const char* key) {
    if (!args.is_object()) {
        return std::nullopt;
    }
    const auto member = args.find(key);
    if (member == args.end() || !member->is_number()) {
        return std::nullopt;
    }
    return member->get<double>();
}

std::optional<std::int32_t> coordinate_member(const json& args, const char* key) {
    const auto value = number_member(args, key);
    if (!value || *value != static_cast<double>(static_cast<std::int64_t>(*value)) ||
        *value < std::numeric_limits<std::int32_t>::min() ||
        *value > std::numeric_limits<std::int32_t>::max()) {
        return std::nullopt;
    }
    return static_cast<std::int32_t>(*value);
}

// Both members must be numbers; no range or sign check is made here.
std::optional<LogicalSize> logical_size_argument(const json& args) {
    const auto width = number_member(args, "width");
    const auto height = number_member(args, "height");
    if (!width || !height) {
        return std::nullopt;
    }
    return LogicalSize{*width, *height};
}

json to_json(Point point) {
    return {{"x", point.x}, {"y", point.y}};
}
json to_json(Size size) {
    return {{"width", size.width}, {"height", size.height}};
}
json to_json(const Rect& rect) {
    return {{"x", rect.x}, {"y", rect.y}, {"width", rect.width}, {"height", rect.height}};
}
// The monitor's full rectangle is split into position and size objects, workArea keeps all four
// fields, and the device name is sent as "name".
json to_json(const Monitor& monitor) {
    return {{"name", monitor.device_name},
            {"position", to_json(Point{monitor.full.x, monitor.full.y})},
            {"size", to_json(Size{monitor.full.width, monitor.full.height})},
            {"workArea", to_json(monitor.work_area)},
            {"scaleFactor", monitor.scale_factor}};
}

json to_json(const std::vector<Monitor>& monitors) {
    json list = json::array();
    for (const Monitor& monitor : monitors) {
        list.push_back(to_json(monitor));
    }
    return list;
}
// Only dark maps to "dark"; every other Theme value is sent as "light".
json to_json(Theme theme) {
    return theme == Theme::dark ? "dark" : "light";
}
json to_json(bool value) {
    return value;
}
json to_json(double value) {
    return value;
}
json to_json(const std::string& value) {
    return value;
}

// A failing query rejects the page's call; the page treats that as no value.
template <class T> Result<json> answer(const std::optional<T>& value, std::string_view query) {
    // An empty optional becomes a failed error naming the query, e.g. "the window could not answer
    // inner_size"; otherwise the value goes through the matching to_json overload.
    if (!value) {
        return Error{ErrorCode::failed, "the window could not answer " + std::string(query)};
    }
    return to_json(*value);
}

Result<json> set_size(Window& window, const json& args) {
    const auto size = logical_size_argument(args);
    if (!size) {
        return bad_argument("set_size takes { width, height } in logical pixels");
    }
    return done(window.set_inner_size_logical(*size));
}

Result<json> set_min_size(Window& window, const json& args) {
    const auto size = logical_size_argument(args);
    if (!size) {
        return bad_argument("set_min_size takes { width, height } in logical pixels");
    }
    return done(window.set_min_inner_size_logical(*size));
}

Result<json> set_position(Window& window, const json& args) {
    const auto x = coordinate_member(args, "x");
    const auto y = coordinate_member(args, "y");
    if (!x || !y) {
        return bad_argument("set_position takes integral { x, y } in physical pixels");
    }
    return done(window.set_outer_position({*x, *y}));
}

Result<json> set_always_on_top(Window& window, const json& args) {
    // find is called only on an object, since args may be null or another type; end() stands for a
    // missing member in both cases.
    const auto on = args.is_object() ? args.find("on") : args.end();
    if (!args.is_object() || on == args.end() || !on->is_boolean()) {
        return bad_argument("set_always_on_top takes { on: boolean }");
    }
    return done(window.set_always_on_top(on->get<bool>()));
}

Result<json> set_theme(Window& window, const json& args) {
    const auto theme = args.is_object() ? args.find("theme") : args.end();
    // Comparing the JSON value with a string literal is false for non-strings, so a numeric or
    // boolean theme fails too.
    if (!args.is_object() || theme == args.end() || (*theme != "dark" && *theme != "light")) {
        return bad_argument(R"(set_theme takes { theme: "dark" | "light" })");
    }
    return done(window.set_theme(*theme == "dark" ? Theme::dark : Theme::light));
}

Result<json> set_zoom(Window& window, const json& args) {
    // The factor is passed on unchecked; any number, zero or negative included, reaches
    // set_webview_zoom.
    const auto factor = number_member(args, "factor");
    if (!factor) {
        return bad_argument("set_zoom takes { factor: number }");
    }
    return done(window.set_webview_zoom(*factor));
}

using W = Window&;
using A = const json&;

// Sorted by name for the binary search in find_operation.
constexpr std::array kOperations = std::to_array<Operation>({
    {"center", [](W w, A) { return done(w.center()); }},
    {"close", [](W w, A) { return done(w.close()); }},
    {"current_monitor", [](W w, A) { return answer(w.current_monitor(), "current_monitor"); }},
    {"inner_position", [](W w, A) { return answer(w.inner_position(), "inner_position"); }},
    {"inner_size", [](W w, A) { return answer(w.inner_size(), "inner_size"); }},
    {"is_always_on_top", [](W w, A) { return answer(w.is_always_on_top(), "is_always_on_top"); }},
    {"is_decorated", [](W w, A) { return answer(w.is_decorated(), "is_decorated"); }},
    {"is_focused", [](W w, A) { return answer(w.is_focused(), "is_focused"); }},
    {"is_fullscreen", [](W w, A) { return answer(w.is_fullscreen(), "is_fullscreen"); }},
    {"is_maximized", [](W w, A) { return answer(w.is_maximized(), "is_maximized"); }},
    {"is_minimized", [](W w, A) { return answer(w.is_minimized(), "is_minimized"); }},
    {"is_resizable", [](W w, A) { return answer(w.is_resizable(), "is_resizable"); }},
    {"is_visible", [](W w, A) { return answer(w.is_visible(), "is_visible"); }},
    {"maximize", [](W w, A) { return done(w.maximize()); }},
    {"minimize", [](W w, A) { return done(w.minimize()); }},
    {"monitors", [](W w, A) { return answer(w.monitors(), "monitors"); }},
    {"outer_position", [](W w, A) { return answer(w.outer_position(), "outer_position"); }},
    {"outer_size", [](W w, A) { return answer(w.outer_size(), "outer_size"); }},
    {"primary_monitor", [](W w, A) { return answer(w.primary_monitor(), "primary_monitor"); }},
    {"scale_factor", [](W w, A) { return answer(w.scale_factor(), "scale_factor"); }},
    {"set_always_on_top", set_always_on_top},
    {"set_focus", [](W w, A) { return done(w.set_focus()); }},
    {"set_min_size", set_min_size},
    {"set_position", set_position},
    {"set_size", set_size},
    {"set_theme", set_theme},
    {"set_zoom", set_zoom},
    {"show", [](W w, A) { return done(w.show()); }},
    {"start_dragging", [](W w, A) { return done(w.start_dragging()); }},
    {"theme", [](W w, A) { return answer(w.theme(), "theme"); }},
    {"title", [](W w, A) { return answer(w.title(), "title"); }},
    {"toggle_maximize", [](W w, A) { return done(w.toggle_maximize()); }},
    {"unmaximize", [](W w, A) { return done(w.unmaximize()); }},
    {"unminimize", [](W w, A) { return done(w.unminimize()); }},
});

// Compile-time check that kOperations stays sorted: an entry added out of order breaks the build
// instead of making find_operation miss names.
static_assert(std::is_sorted(kOperations.begin(), kOperations.end(),
                             [](const Operation& a, const Operation& b) {
                                 return a.name < b.name;
                             }));

} // namespace

const Operation* find_operation(std::string_view name) {
    // lower_bound gives the first entry not less than the name; the equality check then turns a
    // near miss into nullptr.
    const auto* found = std::lower_bound(
        kOperations.begin(), kOperations.end(), name,
        [](const Operation& operation, std::string_view key) { return operation.name < key; });
    return found != kOperations.end() && found->name == name ? found : nullptr;
}

} // namespace tallyra::bridge
