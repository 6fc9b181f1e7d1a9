#pragma once
// One running instance per Windows logon. The instance owns the named mutex
// "Local\nl.orvo.tallyra.instance" for its whole life and keeps a
// message-only window; a later start finds the mutex taken, posts that window
// a registered message (after allowing it to take the foreground) and ends.
// The message carries nothing, so a peer can ask for no more than bringing
// the window forward. When no instance answers — it is still starting or just
// ending — the later start waits for the mutex and becomes the instance.

#include "shell/result.hpp"
#include "system/instance_guard.hpp"
#include "system/win32/handle.hpp"

#include <functional>
#include <memory>

namespace tallyra::win32 {

class InstanceGuard final : public system::InstanceGuard {
public:
    // Called on the claiming thread's message loop for every later start.
    using HandOver = std::function<void()>;

    // The guard, or nullptr when a running instance has been handed the
    // start; an error when the system refuses the mutex or the window. The
    // calling thread must run a message loop for hand-overs to arrive.
    static Result<std::unique_ptr<InstanceGuard>> claim(HandOver on_hand_over);

    ~InstanceGuard() override;
    InstanceGuard(const InstanceGuard&) = delete;
    InstanceGuard& operator=(const InstanceGuard&) = delete;
    InstanceGuard(InstanceGuard&&) = delete;
    InstanceGuard& operator=(InstanceGuard&&) = delete;

    // Closes the window later starts post to: they then wait for the mutex,
    // which this instance gives up as it ends, and become the instance.
    void stop_listening() override;

private:
    InstanceGuard(UniqueHandle mutex, HandOver on_hand_over)
        : mutex_(std::move(mutex)), on_hand_over_(std::move(on_hand_over)) {}
    static LRESULT CALLBACK window_procedure(HWND window, UINT message, WPARAM wparam,
                                             LPARAM lparam);

    UniqueHandle mutex_; // owned by the claiming thread until the guard ends
    HandOver on_hand_over_;
    HWND window_ = nullptr;
};

} // namespace tallyra::win32
