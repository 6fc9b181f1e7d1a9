#pragma once
// Whether an address belongs to the page's own origin, the one rule every
// backend applies before it answers a bridge call, lets a navigation through
// or grants a permission. Decided on the parsed address: the scheme and host
// must be the page's (either case), with no user part and no port. A prefix
// match would let "tallyra://localhost.example/" or
// "tallyra://localhost@example/" pass. Backends judge the frame that sent a
// message where they can tell; WebKitGTK tells only the view's address, and
// the bridge is injected into the top frame alone.

#include "shell/config.hpp"

namespace tallyra::bridge {

bool is_page_origin(const char* uri, const PageConfig& page);

} // namespace tallyra::bridge
