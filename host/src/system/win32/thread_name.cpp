#include "system/win32/thread_name.hpp"

#include <string>
#include <windows.h>

namespace tallyra::win32 {

// Looked up at run time: not every SDK declares it (Debian's mingw-w64 does
// not), and Windows 10 before version 1607 lacks it.
void name_this_thread(std::wstring_view name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto set_description = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (set_description != nullptr) {
        set_description(GetCurrentThread(), std::wstring(name).c_str());
    }
}

} // namespace tallyra::win32
