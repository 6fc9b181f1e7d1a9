#pragma once
// Whether an address belongs to the page's own origin, decided on the parsed
// address: the scheme and host must be the page's, with no user part and no
// port. A prefix match would let "tallyra://localhost.example/" or
// "tallyra://localhost@example/" pass.

#include "shell/config.hpp"

namespace tallyra::gtk {

bool is_page_origin(const char* uri, const PageConfig& page);

} // namespace tallyra::gtk
