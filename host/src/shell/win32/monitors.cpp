/*
 * Describes display monitors for the shell: describe_monitor turns one handle into a device name,
 * full and work rectangles and a scale. all_monitors enumerates them through collect, which
 * appends to the vector passed as the LPARAM and skips any monitor that cannot be described.
 */
#include "shell/win32/monitors.hpp"

#include "system/win32/error_text.hpp"

#include <shellscalingapi.h>

namespace tallyra::win32 {

namespace {

Rect rect_of(const RECT& rect) {
    // Width and height from the edges, e.g. left 1920 and right 3840 give width 1920.
    return {rect.left, rect.top, static_cast<std::uint32_t>(rect.right - rect.left),
            static_cast<std::uint32_t>(rect.bottom - rect.top)};
}

BOOL CALLBACK collect(HMONITOR monitor, HDC /*context*/, LPRECT /*area*/, LPARAM list) {
    if (const auto described = describe_monitor(monitor)) {
        reinterpret_cast<std::vector<Monitor>*>(list)->push_back(*described);
    }
    return TRUE;
}

} // namespace

std::optional<Monitor> describe_monitor(HMONITOR monitor) {
    MONITORINFOEXW info{};
    info.cbSize = sizeof(info);
    if (monitor == nullptr || GetMonitorInfoW(monitor, &info) == FALSE) {
        return std::nullopt;
    }
    UINT dpi_x = 96;
    UINT dpi_y = 96;
    if (FAILED(GetDpiForMonitor(monitor, MDT_EFFECTIVE_DPI, &dpi_x, &dpi_y))) {
        dpi_x = 96;
    }
    // Scale is effective DPI over 96, e.g. 144 gives 1.5; without a DPI it stays 1.
    return Monitor{to_utf8(info.szDevice), rect_of(info.rcMonitor), rect_of(info.rcWork),
                   static_cast<double>(dpi_x) / 96};
}

std::vector<Monitor> all_monitors() {
    std::vector<Monitor> list;
    EnumDisplayMonitors(nullptr, nullptr, collect, reinterpret_cast<LPARAM>(&list));
    return list;
}

} // namespace tallyra::win32
