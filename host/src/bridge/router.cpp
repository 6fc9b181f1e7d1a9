/*
 * Checks a window call in two steps before running it: the name must exist in the operation table,
 * then it must be on the granted list.
 */
#include "bridge/router.hpp"

#include "bridge/operations.hpp"

#include <algorithm>
#include <string>

namespace tallyra::bridge {

using nlohmann::json;

bool is_known_operation(std::string_view name) {
    return find_operation(name) != nullptr;
}

Result<json> call_window_operation(Window& window, std::string_view name, const json& args,
                                   std::span<const std::string_view> granted) {
    const Operation* operation = find_operation(name);
    if (operation == nullptr) {
        return Error{ErrorCode::unknown, "unknown window operation: " + std::string(name)};
    }
    // An unknown name is reported as unknown even if granted; a known but ungranted one fails
    // before the window is touched.
    if (std::find(granted.begin(), granted.end(), name) == granted.end()) {
        return Error{ErrorCode::not_granted,
                     "window operation not granted to the page: " + std::string(name)};
    }
    return operation->perform(window, args);
}

} // namespace tallyra::bridge
