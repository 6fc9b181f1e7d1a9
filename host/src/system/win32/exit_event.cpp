// The exit event as a named kernel event of the logon session,
// "Local\ORVO.tallyra.Exit": manual reset, created not set, default security.

#include "system/exit_event.hpp"

#include "system/win32/error_text.hpp"
#include "system/win32/handle.hpp"
#include "system/win32/kernel_names.hpp"

#include <array>

namespace tallyra::system {

namespace {

using win32::UniqueHandle;

class KernelExitEvent final : public ExitEvent {
public:
    KernelExitEvent(UniqueHandle event, UniqueHandle interruption)
        : event_(std::move(event)), interruption_(std::move(interruption)) {}

    bool is_set() override { return WaitForSingleObject(event_.get(), 0) == WAIT_OBJECT_0; }

    bool wait() override {
        const std::array<HANDLE, 2> handles = {event_.get(), interruption_.get()};
        return WaitForMultipleObjects(static_cast<DWORD>(handles.size()), handles.data(), FALSE,
                                      INFINITE) == WAIT_OBJECT_0;
    }

    void interrupt() override { SetEvent(interruption_.get()); }

private:
    UniqueHandle event_;
    UniqueHandle interruption_; // unnamed: this process only
};

} // namespace

// Windows names the event itself; the session folder plays no part.
Result<std::unique_ptr<ExitEvent>>
open_exit_event(const std::filesystem::path& /*session_folder*/) {
    UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, win32::kExitEventName));
    if (!event) {
        return Error{ErrorCode::failed, win32::error_text(GetLastError())};
    }
    UniqueHandle interruption(CreateEventW(nullptr, TRUE, FALSE, nullptr));
    if (!interruption) {
        return Error{ErrorCode::failed, win32::error_text(GetLastError())};
    }
    return std::unique_ptr<ExitEvent>(
        std::make_unique<KernelExitEvent>(std::move(event), std::move(interruption)));
}

} // namespace tallyra::system
