#include "system/win32/exit_event.hpp"

#include "system/win32/error_text.hpp"
#include "system/win32/kernel_names.hpp"

#include <array>

namespace tallyra::win32 {

Result<std::unique_ptr<ExitEvent>> ExitEvent::open() {
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, kExitEventName));
    if (!event) {
        return Error{ErrorCode::failed, error_text(GetLastError())};
    }
    UniqueHandle interruption(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!interruption) {
        return Error{ErrorCode::failed, error_text(GetLastError())};
    }
    return std::unique_ptr<ExitEvent>(new ExitEvent(std::move(event), std::move(interruption)));
}

bool ExitEvent::is_set() const {
    return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0;
}

bool ExitEvent::wait() {
    const std::array<HANDLE, 2> handles = {event_.get(), interruption_.get()};
    return WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                                  INFINITE) == WAIT_OBJECT_0;
}

void ExitEvent::interrupt() {
    SetEvent(interruption_.get());
}

} // namespace tallyra::win32
