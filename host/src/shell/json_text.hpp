#pragma once
// JSON as text for the page and for files. Text from the platform (monitor
// names, titles) may hold bytes that are not UTF-8; they become U+FFFD instead
// of an exception.

#include <nlohmann/json.hpp>
#include <string>

namespace tallyra {

template <class Json> std::string json_text(const Json& value) {
    return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

} // namespace tallyra
