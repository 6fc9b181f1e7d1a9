#pragma once
// The window's chrome: what GTK draws around and behind the page. The window
// has no system decorations; the page draws its own title bar and frame.

#include "shell/config.hpp"
#include "shell/gtk/compat.hpp"

#include <array>
#include <cstdint>

namespace tallyra::gtk {

GdkRGBA to_rgba(const std::array<std::uint8_t, 4>& rgba);

// Title, default size, resizing, centring, decorations, style and icon of a
// new toplevel, from its configuration; `background` is painted behind the
// page until it paints.
void dress_window(GtkWindow* window, const WindowConfig& config, const GdkRGBA& background);

} // namespace tallyra::gtk
