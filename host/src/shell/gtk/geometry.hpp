#pragma once
// Geometry between GTK and the shell: GTK works in logical pixels, the shell
// answers in physical ones (logical × the scale factor), and monitors are
// described as the shell's plain records.

#include "shell/gtk/compat.hpp"
#include "shell/types.hpp"

#include <cstdint>
#include <optional>

namespace tallyra::gtk {

std::uint32_t physical(int logical, int scale);
Rect physical_rect(const GdkRectangle& area, int scale);
// The nearest whole logical pixel.
int logical(double pixels);
// A monitor as the shell describes it (name, area, work area, scale), or
// none for no monitor.
std::optional<Monitor> describe(GdkMonitor* monitor);

} // namespace tallyra::gtk
