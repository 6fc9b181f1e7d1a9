#pragma once
// The boundary between C++ and the callbacks GLib and WebKit make: no
// exception may unwind through their C frames. Each callback's body runs
// through `guarded`; a failure is reported on standard error and `fallback`
// gives the callback's answer (refuse the page's call, finish a request with
// an error, leave an event to the default handler).

#include <exception>

namespace tallyra::gtk {

void report_callback_failure(const char* where, const char* what) noexcept;

template <class Body, class Fallback>
auto guarded(const char* where, Body&& body, Fallback&& fallback) noexcept -> decltype(body()) {
    try {
        return body();
    } catch (const std::exception& error) {
        report_callback_failure(where, error.what());
    } catch (...) {
        report_callback_failure(where, "unknown exception");
    }
    return fallback();
}

} // namespace tallyra::gtk
