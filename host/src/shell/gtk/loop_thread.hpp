#pragma once
// GTK and WebKit may be used only on the thread that runs the event loop;
// other threads post their work to it. The test build checks every window
// query and change and aborts on a call from another thread, so that a slip
// shows up in the tests instead of as a rare crash.

namespace tallyra::gtk {

// Called once on the event-loop thread, before any other thread starts.
void claim_loop_thread(bool check_calls);

// Aborts (when checking) if the calling thread is not the event loop's.
void expect_loop_thread(const char* what) noexcept;

} // namespace tallyra::gtk
