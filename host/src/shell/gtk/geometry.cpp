/*
 * Converts GTK's logical-pixel rectangles into the shell's physical pixels by multiplying with the
 * integer scale factor, rounds fractional logical sizes, and turns a GdkMonitor into the shell's
 * Monitor record.
 */
#include "shell/gtk/geometry.hpp"

#include <algorithm>
#include <cmath>

namespace tallyra::gtk {

std::uint32_t physical(int logical, int scale) {
    // Negative sizes become 0 before scaling: width 100 at scale 2 gives 200, width -5 gives 0.
    return static_cast<std::uint32_t>(std::max(0, logical) * scale);
}

Rect physical_rect(const GdkRectangle& area, int scale) {
    return {area.x * scale, area.y * scale, physical(area.width, scale),
            physical(area.height, scale)};
}

int logical(double pixels) {
    return static_cast<int>(std::lround(pixels));
}

std::optional<Monitor> describe(GdkMonitor* monitor) {
    if (monitor == nullptr) {
        return std::nullopt;
    }
    const int factor = gdk_monitor_get_scale_factor(monitor);
    GdkRectangle full{};
    GdkRectangle work{};
    gdk_monitor_get_geometry(monitor, &full);
    gdk_monitor_get_workarea(monitor, &work);
    const char* model = gdk_monitor_get_model(monitor);
    return Monitor{model != nullptr ? model : "", physical_rect(full, factor),
                   physical_rect(work, factor), static_cast<double>(factor)};
}

} // namespace tallyra::gtk
