/*
 * Remembers the last position, size and scale factor passed on. An event of those kinds passes
 * only when its value differs, and the first of each kind always passes, since each optional
 * starts empty.
 */
#include "shell/event_dedup.hpp"

namespace tallyra {

namespace {

template <class T> bool changed(std::optional<T>& last, const T& now) {
    if (last == now) {
        return false;
    }
    last = now;
    return true;
}

} // namespace

bool EventDedup::is_new(const WindowEvent& event) {
    switch (event.kind) {
    case WindowEvent::Kind::moved:
        return changed(position_, event.position);
    case WindowEvent::Kind::resized:
        return changed(size_, event.size);
    case WindowEvent::Kind::scale_changed:
        return changed(scale_factor_, event.scale_factor);
    default:
        return true;
    }
}

} // namespace tallyra
