#pragma once
// What tallyra-exit-event understands on every platform: its exit statuses
// and its arguments.

#include <chrono>
#include <optional>
#include <span>
#include <string_view>

namespace tallyra::tools {

inline constexpr int kSet = 0;
inline constexpr int kFailed = 1;
inline constexpr int kUsage = 2;
inline constexpr int kStillRunning = 3;

struct ExitEventOptions {
    bool hold = false;      // keep the event set until standard input ends
    bool all_users = false; // for every user (POSIX package scripts)
    std::chrono::seconds wait{0};
};

// "--hold", "--wait SECONDS" (0 to a day) and, where `all_users_known`,
// "--all-users" (not with "--hold"); none for anything else.
std::optional<ExitEventOptions>
parse_exit_event_arguments(std::span<const std::string_view> arguments, bool all_users_known);

} // namespace tallyra::tools
