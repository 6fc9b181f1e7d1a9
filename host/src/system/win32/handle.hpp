#pragma once
// Kernel handles closed by their owner.

#include <memory>
#include <type_traits>
#include <windows.h>

namespace tallyra::win32 {

struct HandleCloser {
    void operator()(HANDLE handle) const noexcept { CloseHandle(handle); }
};
using UniqueHandle = std::unique_ptr<std::remove_pointer_t<HANDLE>, HandleCloser>;

} // namespace tallyra::win32
