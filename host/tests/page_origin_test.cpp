// Which addresses belong to the page's own origin: decided on the parsed
// address, never by a prefix.

#include "bridge/page_origin.hpp"

#include <gtest/gtest.h>
#include <string>
#include <utility>
#include <vector>

namespace tallyra::bridge {
namespace {

TEST(PageOrigin, OnlyThePagesSchemeAndHostWithoutUserOrPort) {
    const PageConfig page{"tallyra", "localhost", "index.html"};
    // Each address is paired with whether it counts as the page's origin. Scheme and host compare
    // without regard to case, and a query or fragment after the host is fine. A user part, a port,
    // an escaped or bracketed host, a missing "//", an empty host, or a host that merely contains
    // or follows "localhost" are all refused.
    const std::vector<std::pair<std::string, bool>> cases = {
        {"tallyra://localhost/index.html", true},
        {"tallyra://localhost/", true},
        {"tallyra://localhost", true},
        {"tallyra://localhost/tools/units?x=1#top", true},
        {"TALLYRA://LocalHost/index.html", true},
        {"tallyra://localhost.example/index.html", false},
        {"tallyra://localhost@example/index.html", false},
        {"tallyra://user@localhost/index.html", false},
        {"tallyra://localhost:8080/index.html", false},
        {"tallyra://example/?tallyra://localhost/", false},
        {"tallyra://examplelocalhost/", false},
        {"tallyra:/localhost/index.html", false},
        {"tallyra:localhost", false},
        {"http://localhost/index.html", false},
        {"https://localhost/", false},
        {"about:blank", false},
        {"", false},
        {"not an address", false},
        {"tallyra://localhost\\@example/", false},
        {"tallyra://local%68ost/", false}, // an escaped host is not the host
        {"tallyra://localhost#@example/", true},
        {"tallyra://[::1]/", false},
        {"tallyra://", false},
    };
    // The address is streamed with each failure so that the failing case is named.
    for (const auto& [uri, same] : cases) {
        EXPECT_EQ(is_page_origin(uri.c_str(), page), same) << uri;
    }
    // A null address is refused, not read.
    EXPECT_FALSE(is_page_origin(nullptr, page));
}

} // namespace
} // namespace tallyra::bridge
