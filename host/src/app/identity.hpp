#pragma once
// The application's identifier: it names the user's folders (settings, web
// data, runtime files) and keys the single instance and the exit event.

#include <string_view>

namespace tallyra {

inline constexpr std::string_view kIdentifier = "nl.orvo.tallyra";

} // namespace tallyra
