#include "bridge/page_origin.hpp"

#include <algorithm>
#include <string_view>

namespace tallyra::bridge {

namespace {

bool same_ignoring_case(std::string_view a, std::string_view b) {
    const auto lower = [](char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c + 32) : c; };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

} // namespace

// scheme "://" authority [ "/" | "?" | "#" ...]; the authority must be the
// page's host alone, so a user part ("@") or a port (":") fails it.
bool is_page_origin(const char* uri, const PageConfig& page) {
    if (uri == nullptr) {
        return false;
    }
    const std::string_view text(uri);
    const auto colon = text.find("://");
    if (colon == std::string_view::npos) {
        return false;
    }
    const std::string_view rest = text.substr(colon + 3);
    const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
    return same_ignoring_case(text.substr(0, colon), page.scheme) &&
           same_ignoring_case(authority, page.host);
}

} // namespace tallyra::bridge
