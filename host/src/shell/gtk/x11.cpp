/*
 * A GDK window's X11 id, or 0 on other display backends.
 */
#include "shell/gtk/compat.hpp"

#include <gdk/gdkx.h>

namespace tallyra::gtk {

std::uintptr_t x11_window_id(GdkWindow* window) {
    return GDK_IS_X11_WINDOW(window) ? gdk_x11_window_get_xid(window) : 0;
}

} // namespace tallyra::gtk
