#pragma once
// Which keys the window holds back from the page, and when the held ones go
// to it, for every backend alike. A page that has not wired its input yet
// (while it loads, or once the fallback has shown the window early) would
// lose keys typed then; they wait, in order, until the page asks to be shown.
// Once the fallback has shown the window, the page gets them as soon as it
// has loaded, asked or not, so a page that never asks still has a keyboard.
// The backend keeps the held keys themselves and hands them over in order
// whenever a member answers true.

#include <cstddef>

namespace tallyra {

class EarlyKeys {
public:
    static constexpr std::size_t max_held = 256;

    enum class Key {
        pass, // to the page now
        hold, // keep it for the page
        drop, // too many held already: swallowed
    };

    // A key reached the window.
    Key on_key();
    // The page asked to be shown: it takes keys from now on.
    bool on_page_asked();
    // The fallback showed the window without the page asking.
    bool on_fallback_shown();
    // A new document started loading: it has not wired its input yet.
    void on_load_started();
    // The document has loaded.
    bool on_load_finished();

    [[nodiscard]] std::size_t held() const { return held_; }
    [[nodiscard]] bool page_takes_keys() const { return page_takes_keys_; }

private:
    bool release();

    bool page_takes_keys_ = false;
    bool page_loaded_ = false;
    bool fallback_shown_ = false;
    std::size_t held_ = 0;
};

} // namespace tallyra
