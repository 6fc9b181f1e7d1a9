#pragma once
// The keys the window holds for its page, by the portable rule (EarlyKeys):
// copies of the GDK key events, handed to the web view in order when the
// rule says the page takes them.

#include "shell/early_keys.hpp"
#include "shell/gtk/compat.hpp"

#include <deque>

namespace tallyra::gtk {

class KeyHolding {
public:
    explicit KeyHolding(WebKitWebView* view) : view_(view) {}
    ~KeyHolding();
    KeyHolding(const KeyHolding&) = delete;
    KeyHolding& operator=(const KeyHolding&) = delete;
    KeyHolding(KeyHolding&&) = delete;
    KeyHolding& operator=(KeyHolding&&) = delete;

    // A key reached the window; true when it was taken from the page's way
    // (held, or dropped because too many are held).
    bool take(GdkEvent* key);
    void page_asked() { release_if(keys_.on_page_asked()); }
    void fallback_shown() { release_if(keys_.on_fallback_shown()); }
    void load_started() { keys_.on_load_started(); }
    void load_finished() { release_if(keys_.on_load_finished()); }
    // The view is gone: held keys are only freed from now on.
    void view_gone() { view_ = nullptr; }

private:
    void release_if(bool release);

    WebKitWebView* view_;
    EarlyKeys keys_;
    std::deque<GdkEvent*> held_;
};

} // namespace tallyra::gtk
