#pragma once
// The desktop's light or dark preference: the colour scheme of the desktop
// portal's appearance settings, else of the GNOME interface settings. GTK 3,
// and WebKit with it, look only at GTK's per-application dark flag, so a
// stated preference is mirrored into that flag: the page's
// prefers-color-scheme then follows the desktop too.

#include "shell/types.hpp"

namespace tallyra::gtk {

// Reads the settings, asks the portal without waiting for its answer, and
// follows later changes of either. Call once, on the event-loop thread.
void follow_desktop_colour_scheme();

// The desktop's preference; light where it states none.
Theme desktop_theme();

} // namespace tallyra::gtk
