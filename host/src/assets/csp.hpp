#pragma once
// The Content-Security-Policy carried by every HTML response of the page.

#include "assets/embedded.hpp"

#include <span>
#include <string>

namespace tallyra::assets {

// default-src, img-src, style-src, then script-src with one hash source per
// page script, in the order given.
std::string content_security_policy(std::span<const ScriptHash> scripts);

// The policy for the embedded page.
const std::string& page_content_security_policy();

} // namespace tallyra::assets
