#pragma once
// Keys typed into the window before the page takes them. Until then the
// keyboard focus stays on the window itself, whose messages this turns into
// the keys the page would have seen; when the portable rule (EarlyKeys)
// releases them, they go to the page in order as keyboard events and the
// focus moves into the web view.

#include "shell/early_keys.hpp"

#include <functional>
#include <optional>
#include <string>
#include <vector>
#include <windows.h>

namespace tallyra::win32 {

struct PageKey {
    std::string key; // KeyboardEvent.key
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
    bool operator==(const PageKey&) const = default;
};

struct Modifiers {
    bool ctrl = false;
    bool alt = false;
    bool shift = false;
};

// Reads window messages as page keys: characters from WM_CHAR (a surrogate
// pair joined), keys without a character and Ctrl or Alt combinations from
// WM_KEYDOWN / WM_SYSKEYDOWN.
class KeyReader {
public:
    std::optional<PageKey> read(UINT message, WPARAM wparam, Modifiers modifiers);

private:
    wchar_t high_surrogate_ = 0;
};

// A script that hands `keys` to the focused element of the page, in order,
// as keydown and keyup events.
std::string replay_script(const std::vector<PageKey>& keys);

class HeldKeys {
public:
    // Gets the keys to hand over, in order, when the page takes them.
    using Release = std::function<void(std::vector<PageKey> keys)>;
    explicit HeldKeys(Release release) : release_(std::move(release)) {}

    // A key message reached the window; true when it was held or dropped.
    bool take(UINT message, WPARAM wparam, Modifiers modifiers);
    void page_asked() { release_if(rule_.on_page_asked()); }
    void fallback_shown() { release_if(rule_.on_fallback_shown()); }
    void load_started() { rule_.on_load_started(); }
    void load_finished() { release_if(rule_.on_load_finished()); }
    // The page takes keys: the focus belongs in the web view.
    [[nodiscard]] bool released() const { return rule_.page_takes_keys(); }

private:
    void release_if(bool now);

    EarlyKeys rule_;
    KeyReader reader_;
    std::vector<PageKey> keys_;
    Release release_;
};

} // namespace tallyra::win32
