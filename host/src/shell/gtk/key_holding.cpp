/*
 * Holds, drops or passes key events as EarlyKeys decides, and replays the held copies to the view
 * in arrival order or frees them.
 */
#include "shell/gtk/key_holding.hpp"

namespace tallyra::gtk {

KeyHolding::~KeyHolding() {
    for (GdkEvent* key : held_) {
        gdk_event_free(key);
    }
}

bool KeyHolding::take(GdkEvent* key) {
    switch (keys_.on_key()) {
    case EarlyKeys::Key::pass:
        return false;
    case EarlyKeys::Key::hold:
        // The caller's event is not ours to keep, so a copy is held; release or the destructor
        // frees it.
        held_.push_back(gdk_event_copy(key));
        return true;
    case EarlyKeys::Key::drop:
    default:
        return true;
    }
}

void KeyHolding::release_if(bool release) {
    if (!release) {
        return;
    }
    while (!held_.empty()) {
        GdkEvent* key = held_.front();
        held_.pop_front();
        if (view_ != nullptr) {
            gtk_widget_event(GTK_WIDGET(view_), key);
        }
        gdk_event_free(key);
    }
}

} // namespace tallyra::gtk
