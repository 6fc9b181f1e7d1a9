/*
 * Keys are held until release() runs. That happens when the page asks, or once both the fallback
 * has shown and the document has loaded, in either order. fallback_shown_ survives a new load, so
 * later documents release on load alone.
 */
#include "shell/early_keys.hpp"

namespace tallyra {

EarlyKeys::Key EarlyKeys::on_key() {
    if (page_takes_keys_) {
        return Key::pass;
    }
    // With max_held 256, the 257th early key is dropped.
    if (held_ >= max_held) {
        return Key::drop;
    }
    ++held_;
    return Key::hold;
}

bool EarlyKeys::on_page_asked() {
    return release();
}

bool EarlyKeys::on_fallback_shown() {
    fallback_shown_ = true;
    return page_loaded_ && release();
}

void EarlyKeys::on_load_started() {
    page_takes_keys_ = false;
    page_loaded_ = false;
}

bool EarlyKeys::on_load_finished() {
    page_loaded_ = true;
    return fallback_shown_ && release();
}

// Only the first release of a document hands keys over; later keys pass.
bool EarlyKeys::release() {
    if (page_takes_keys_) {
        return false;
    }
    page_takes_keys_ = true;
    held_ = 0;
    return true;
}

} // namespace tallyra
