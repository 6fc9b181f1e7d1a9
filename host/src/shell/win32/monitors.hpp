#pragma once
// The display monitors as the shell describes them: device name, full and
// work area in physical pixels, and scale (effective DPI / 96).

#include "shell/types.hpp"

#include <optional>
#include <vector>
#include <windows.h>

namespace tallyra::win32 {

std::optional<Monitor> describe_monitor(HMONITOR monitor);
std::vector<Monitor> all_monitors();

} // namespace tallyra::win32
