/*
 * Turns a State into one line of JSON and back, and reads and writes window.json with it. Reading
 * is strict: the text must be one JSON object or a seven-element array, with no repeated key in
 * any object, no nesting past eight levels, x and y within 32 bits and finite sizes. Any breach
 * yields no state rather than a partial one. Writing always emits the object form with all seven
 * members, and the file is read with a 64 KiB cap.
 */
#include "app/window_state.hpp"

#include "shell/json_text.hpp"
#include "system/small_file.hpp"

#include <cmath>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <vector>

namespace tallyra {

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

// A real placement file is about a hundred bytes per monitor.
constexpr std::size_t kMaxFileSize = std::size_t{64} * 1024;
// The format nests three levels; anything deeper is not a placement.
constexpr int kMaxDepth = 8;
// The array form holds the same seven values in the order that state_text writes them.
constexpr std::size_t kArrayForm = 7;

// The text as JSON, or none when it is not JSON, repeats a member of an
// object or nests too deeply (such values are dropped while parsing, so the
// document stays small).
std::optional<json> parse_strictly(std::string_view text) {
    // The parser would otherwise skip these three leading bytes, so they are refused here.
    if (text.starts_with("\xEF\xBB\xBF")) {
        return std::nullopt; // only white space may surround the value
    }
    // One key set per open object, innermost last: {"a":{"a":1}} passes, while {"a":1,"a":2} is
    // rejected.
    std::vector<std::set<std::string>> open_objects;
    bool rejected = false;
    const json::parser_callback_t check = [&](int depth, json::parse_event_t event, json& parsed) {
        switch (event) {
        case json::parse_event_t::object_start:
        case json::parse_event_t::array_start:
            if (depth > kMaxDepth) {
                rejected = true;
                return false;
            }
            if (event == json::parse_event_t::object_start) {
                open_objects.emplace_back();
            }
            return true;
        // A repeated key does not stop the parse, but it marks the text rejected, so the result is
        // thrown away afterwards.
        case json::parse_event_t::key:
            if (!open_objects.empty() &&
                !open_objects.back().insert(parsed.get<std::string>()).second) {
                rejected = true;
            }
            return true;
        case json::parse_event_t::object_end:
            if (!open_objects.empty()) {
                open_objects.pop_back();
            }
            return true;
        default:
            return true;
        }
    };
    // With allow_exceptions false, malformed text comes back as a discarded value instead of a
    // throw.
    json value = json::parse(text, check, /*allow_exceptions=*/false);
    if (rejected || value.is_discarded()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::int32_t> to_int32(const json& value) {
    constexpr auto kMin = std::numeric_limits<std::int32_t>::min();
    constexpr auto kMax = std::numeric_limits<std::int32_t>::max();
    // Non-negative integers parse as unsigned, so both branches are needed: 3000000000 fails, -5
    // passes, and 1.0 fails as a float.
    if (value.is_number_unsigned()) {
        const auto number = value.get<std::uint64_t>();
        return number <= kMax ? std::optional(static_cast<std::int32_t>(number)) : std::nullopt;
    }
    if (value.is_number_integer()) {
        const auto number = value.get<std::int64_t>();
        return number >= kMin && number <= kMax ? std::optional(static_cast<std::int32_t>(number))
                                                : std::nullopt;
    }
    return std::nullopt;
}

std::optional<std::uint32_t> to_uint32(const json& value) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() <= std::numeric_limits<std::uint32_t>::max()) {
        return static_cast<std::uint32_t>(value.get<std::uint64_t>());
    }
    return std::nullopt; // negative numbers are number_integer, not unsigned
}

std::optional<double> to_double(const json& value) {
    // Any kind of number is accepted, so an integer 700 reads as 700.0.
    if (!value.is_number() || !std::isfinite(value.get<double>())) {
        return std::nullopt;
    }
    return value.get<double>();
}

std::optional<std::map<std::string, std::array<double, 2>>> to_monitors(const json& value) {
    if (!value.is_object()) {
        return std::nullopt;
    }
    std::map<std::string, std::array<double, 2>> monitors;
    for (const auto& [key, size] : value.items()) {
        // One ill-formed entry rejects the whole state, not just that monitor.
        if (!size.is_array() || size.size() != 2) {
            return std::nullopt;
        }
        const auto width = to_double(size[0]);
        const auto height = to_double(size[1]);
        if (!width || !height) {
            return std::nullopt;
        }
        monitors[key] = {*width, *height};
    }
    return monitors;
}

// The seven values in member order; monitors and v may be absent (json null
// pointers), the others not.
std::optional<State> to_state(const json* x, const json* y, const json* width, const json* height,
                              const json* maximized, const json* monitors, const json* v) {
    // maximized must be a JSON boolean; 0 or 1 is refused.
    if (x == nullptr || y == nullptr || width == nullptr || height == nullptr ||
        maximized == nullptr || !maximized->is_boolean()) {
        return std::nullopt;
    }
    State state;
    const auto left = to_int32(*x);
    const auto top = to_int32(*y);
    const auto inner_width = to_double(*width);
    const auto inner_height = to_double(*height);
    if (!left || !top || !inner_width || !inner_height) {
        return std::nullopt;
    }
    state.x = *left;
    state.y = *top;
    state.width = *inner_width;
    state.height = *inner_height;
    state.maximized = maximized->get<bool>();
    // An absent monitors member leaves the map empty, but a present one that is not an object
    // fails the whole state.
    if (monitors != nullptr) {
        auto per_monitor = to_monitors(*monitors);
        if (!per_monitor) {
            return std::nullopt;
        }
        state.monitors = std::move(*per_monitor);
    }
    if (v != nullptr) {
        const auto version = to_uint32(*v);
        if (!version) {
            return std::nullopt;
        }
        state.v = *version;
    }
    return state;
}

// Null stands for an absent member, so to_state can tell absence apart from a JSON null value. A
// null value fails every type check, even in the optional slots.
const json* member(const json& object, const char* name) {
    const auto found = object.find(name);
    return found == object.end() ? nullptr : &*found;
}

} // namespace

std::string state_text(const State& state) {
    nlohmann::ordered_json text;
    text["x"] = state.x;
    text["y"] = state.y;
    text["width"] = state.width;
    text["height"] = state.height;
    text["maximized"] = state.maximized;
    // monitors is written as an object even when it is empty, so every file has all seven members.
    text["monitors"] = nlohmann::ordered_json::object();
    for (const auto& [key, size] : state.monitors) {
        text["monitors"][key] = {size[0], size[1]};
    }
    text["v"] = state.v;
    return json_text(text);
}

std::optional<State> parse_state(std::string_view text) {
    const auto value = parse_strictly(text);
    if (!value) {
        return std::nullopt;
    }
    // Read by position, so in this form monitors and v are always present and cannot be left out.
    if (value->is_array()) {
        if (value->size() != kArrayForm) {
            return std::nullopt;
        }
        const json& a = *value;
        return to_state(&a[0], &a[1], &a[2], &a[3], &a[4], &a[5], &a[6]);
    }
    if (!value->is_object()) {
        return std::nullopt;
    }
    const json& o = *value;
    return to_state(member(o, "x"), member(o, "y"), member(o, "width"), member(o, "height"),
                    member(o, "maximized"), member(o, "monitors"), member(o, "v"));
}

std::optional<State> read_placement_file(const fs::path& path) {
    // The size cap is passed to the read itself, so an oversized file is never parsed.
    const auto text = system::read_small_file(path, kMaxFileSize);
    return text ? parse_state(*text) : std::nullopt;
}

// noexcept: any std::exception thrown while building the text or writing stays here, so the writer
// thread and the window's close events never see one.
void write_placement_file(const fs::path& path, const State& state) noexcept {
    try {
        (void)system::write_atomically(path, state_text(state));
    } catch (const std::exception&) {
        // silent, as every other write failure: the next change tries again
    }
}

} // namespace tallyra
