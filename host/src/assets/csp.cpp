#include "assets/csp.hpp"

namespace tallyra::assets {

// The command channel is a script message handler, not a fetch, so the page
// needs no origin beyond its own. Plug-ins, a changed base address and form
// submissions have no use in the page and would only widen what injected
// markup could do; default-src does not cover them.
std::string content_security_policy(std::span<const ScriptHash> scripts) {
    std::string policy = "default-src 'self'; img-src 'self' data:; "
                         "style-src 'self' 'unsafe-inline'; object-src 'none'; base-uri 'none'; "
                         "form-action 'none'; script-src 'self'";
    for (const ScriptHash& script : scripts) {
        policy += " 'sha256-";
        policy += script.sha256_base64;
        policy += '\'';
    }
    return policy;
}

const std::string& page_content_security_policy() {
    static const std::string policy = content_security_policy(embedded_script_hashes());
    return policy;
}

} // namespace tallyra::assets
