/*
 * Keeps one instance per logon with a named mutex and a message-only window. claim creates the
 * mutex as its owner. When the mutex already existed, claim alternates between posting a hand-over
 * to the running instance's window and waiting briefly for the mutex, until one works or ten
 * seconds pass. The winner creates the window, whose procedure finds the guard through the
 * window's user data and runs the callback. The destructor closes the window before releasing the
 * mutex.
 */
#include "system/win32/instance_guard.hpp"

#include "system/win32/error_text.hpp"
#include "system/win32/kernel_names.hpp"
#include "system/win32/message_window.hpp"

namespace tallyra::win32 {

namespace {

constexpr const wchar_t* kWindowClass = L"nl.orvo.tallyra.instance";
// How long a later start waits for an instance that neither answers nor ends.
constexpr DWORD kPatienceMs = 10'000;
constexpr DWORD kRetryMs = 100;

UINT hand_over_message() {
    // Registered once per process; every process registering the same text gets the same message
    // number.
    static const UINT message = RegisterWindowMessageW(L"nl.orvo.tallyra.hand-over");
    return message;
}

// Posts the hand-over to the running instance's window; false when there is
// none yet (or no more).
bool hand_over() {
    // HWND_MESSAGE limits the search to message-only windows, where the running instance's window
    // lives.
    const HWND window = FindWindowExW(HWND_MESSAGE, nullptr, kWindowClass, nullptr);
    if (window == nullptr) {
        return false;
    }
    DWORD process = 0;
    GetWindowThreadProcessId(window, &process);
    // Lets the running instance bring its window forward, which the system would otherwise refuse
    // it.
    AllowSetForegroundWindow(process);
    return PostMessageW(window, hand_over_message(), 0, 0) != FALSE;
}

// Takes the mutex over from an instance that ended meanwhile.
bool take_over(HANDLE mutex) {
    const DWORD result = WaitForSingleObject(mutex, kRetryMs);
    // WAIT_ABANDONED means the owner ended without releasing; ownership still passes to this
    // thread.
    return result == WAIT_OBJECT_0 || result == WAIT_ABANDONED;
}

} // namespace

Result<std::unique_ptr<InstanceGuard>> InstanceGuard::claim(HandOver on_hand_over) {
    UniqueHandle mutex(CreateMutexW(nullptr, TRUE, kInstanceMutexName));
    if (!mutex) {
        return Error{ErrorCode::failed, error_text(GetLastError())};
    }
    // When the name was taken, CreateMutexW opens the existing mutex without giving ownership, so
    // this start must first try to hand over.
    bool owned = GetLastError() != ERROR_ALREADY_EXISTS;
    const ULONGLONG deadline = GetTickCount64() + kPatienceMs;
    while (!owned) {
        if (hand_over()) {
            return std::unique_ptr<InstanceGuard>();
        }
        if (GetTickCount64() > deadline) {
            return Error{ErrorCode::failed, "a running Tallyra does not answer"};
        }
        owned = take_over(mutex.get());
    }

    std::unique_ptr<InstanceGuard> guard(
        new InstanceGuard(std::move(mutex), std::move(on_hand_over)));
    guard->window_ = create_message_window(kWindowClass, window_procedure, guard.get());
    if (guard->window_ == nullptr) {
        return Error{ErrorCode::failed, error_text(GetLastError())};
    }
    return guard;
}

InstanceGuard::~InstanceGuard() {
    stop_listening();
    ReleaseMutex(mutex_.get());
}

void InstanceGuard::stop_listening() {
    if (window_ != nullptr) {
        // User data is cleared first, so a hand-over arriving while the window is destroyed finds
        // no guard.
        SetWindowLongPtrW(window_, GWLP_USERDATA, 0);
        DestroyWindow(window_);
        window_ = nullptr;
    }
}

LRESULT CALLBACK InstanceGuard::window_procedure(HWND window, UINT message, WPARAM wparam,
                                                 LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* creation = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        SetWindowLongPtrW(window, GWLP_USERDATA,
                          reinterpret_cast<LONG_PTR>(creation->lpCreateParams));
    } else if (message == hand_over_message()) {
        if (auto* guard =
                reinterpret_cast<InstanceGuard*>(GetWindowLongPtrW(window, GWLP_USERDATA));
            guard != nullptr && guard->on_hand_over_) {
            guard->on_hand_over_();
        }
        return 0;
    }
    return DefWindowProcW(window, message, wparam, lparam);
}

} // namespace tallyra::win32
