#pragma once
// Names the calling thread for debuggers and crash reports.

#include <string_view>

namespace tallyra::win32 {

void name_this_thread(std::wstring_view name);

} // namespace tallyra::win32
