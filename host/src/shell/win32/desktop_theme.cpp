/*
 * Reads the per-user AppsUseLightTheme registry value and maps it to a Theme: light only when it
 * reads as a non-zero DWORD, otherwise dark.
 */
#include "shell/win32/desktop_theme.hpp"

#include <windows.h>

namespace tallyra::win32 {

Theme desktop_theme() {
    DWORD light = 0;
    DWORD size = sizeof(light);
    const LSTATUS status = RegGetValueW(
        HKEY_CURRENT_USER, L"Software\\Microsoft\\Windows\\CurrentVersion\\Themes\\Personalize",
        L"AppsUseLightTheme", RRF_RT_REG_DWORD, nullptr, &light, &size);
    return status == ERROR_SUCCESS && light != 0 ? Theme::light : Theme::dark;
}

} // namespace tallyra::win32
