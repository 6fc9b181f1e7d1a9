#include "system/thread_name.hpp"

#include <string>
#include <windows.h>

namespace tallyra::system {

// Looked up at run time: not every SDK declares it (Debian's mingw-w64 does
// not), and Windows 10 before version 1607 lacks it.
void name_this_thread(const char* name) {
    using SetDescription = HRESULT(WINAPI*)(HANDLE, PCWSTR);
    static const auto set_description = reinterpret_cast<SetDescription>(reinterpret_cast<void*>(
        GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "SetThreadDescription")));
    if (set_description == nullptr) {
        return;
    }
    const std::string text = std::string(name).substr(0, 15);
    const std::wstring wide(text.begin(), text.end()); // thread names are ASCII
    set_description(GetCurrentThread(), wide.c_str());
}

} // namespace tallyra::system
