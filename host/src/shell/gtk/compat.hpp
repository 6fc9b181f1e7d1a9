#pragma once
// Version checks of the GTK/WebKitGTK backend, kept in one place.

#include <cstdint>

#include <gtk/gtk.h>
#include <webkit2/webkit2.h>

#if !WEBKIT_CHECK_VERSION(2, 40, 0)
#error "Tallyra needs WebKitGTK 2.40 or newer (script message replies, evaluate_javascript)"
#endif

#if !GTK_CHECK_VERSION(3, 24, 0)
#error "Tallyra needs GTK 3.24 or newer"
#endif

namespace tallyra::gtk {

// The X server paints a window's background before the toolkit draws; GTK 3
// still honours this call on X11, though it is marked deprecated.
inline void set_native_background(GdkWindow* window, const GdkRGBA& colour) {
    G_GNUC_BEGIN_IGNORE_DEPRECATIONS
    gdk_window_set_background_rgba(window, &colour);
    G_GNUC_END_IGNORE_DEPRECATIONS
}

// The X11 window id, or 0 on another GDK backend. Kept in its own file: the
// X11 headers define macros (Status, None) that clash with ordinary names.
std::uintptr_t x11_window_id(GdkWindow* window);

} // namespace tallyra::gtk
