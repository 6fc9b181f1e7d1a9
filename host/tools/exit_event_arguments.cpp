/*
 * Parses the tool's command-line words into ExitEventOptions in one pass from left to right. The
 * word after --wait is consumed and checked by seconds_in. Any unrecognised word, a bad number, or
 * --hold together with --all-users yields nullopt. Repeated flags are accepted, and a later --wait
 * replaces an earlier one.
 */
#include "exit_event_arguments.hpp"

#include <charconv>

namespace tallyra::tools {

namespace {

// One day, 86400 seconds.
constexpr unsigned kLongestWait = 24 * 60 * 60;

std::optional<std::chrono::seconds> seconds_in(std::string_view number) {
    unsigned seconds = 0;
    const auto [end, error] =
        std::from_chars(number.data(), number.data() + number.size(), seconds);
    // The whole word must be an unsigned decimal. "90s" fails the end check, "-5" fails in
    // from_chars, and "86401" is above the limit.
    if (error != std::errc() || end != number.data() + number.size() || seconds > kLongestWait) {
        return std::nullopt;
    }
    return std::chrono::seconds(seconds);
}

} // namespace

std::optional<ExitEventOptions>
parse_exit_event_arguments(std::span<const std::string_view> arguments, bool all_users_known) {
    ExitEventOptions options;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument = arguments[i];
        if (argument == "--hold") {
            options.hold = true;
        } else if (argument == "--all-users" && all_users_known) {
            options.all_users = true;
        } else if (argument == "--wait" && i + 1 < arguments.size()) {
            const auto wait = seconds_in(arguments[++i]);
            if (!wait) {
                return std::nullopt;
            }
            options.wait = *wait;
        } else {
            return std::nullopt;
        }
    }
    if (options.hold && options.all_users) {
        return std::nullopt;
    }
    return options;
}

} // namespace tallyra::tools
