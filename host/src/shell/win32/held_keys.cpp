/*
 * Turns window keyboard messages into the KeyboardEvent descriptions the page would have received,
 * holds them while the EarlyKeys rule says so, and builds the script that replays them. KeyReader
 * keeps one piece of state between WM_CHAR messages, a pending high surrogate. HeldKeys feeds each
 * message through it, asks the rule what to do with each resulting key, and hands the whole
 * collected list to its release callback once the rule allows.
 */
#include "shell/win32/held_keys.hpp"

#include "shell/json_text.hpp"
#include "system/win32/error_text.hpp"

#include <array>
#include <utility>

namespace tallyra::win32 {

namespace {

struct NamedKey {
    WPARAM virtual_key;
    const char* name;
};

// Keys that type no character, as the page names them.
constexpr std::array kNamedKeys{
    NamedKey{VK_DELETE, "Delete"}, NamedKey{VK_LEFT, "ArrowLeft"}, NamedKey{VK_RIGHT, "ArrowRight"},
    NamedKey{VK_UP, "ArrowUp"},    NamedKey{VK_DOWN, "ArrowDown"}, NamedKey{VK_HOME, "Home"},
    NamedKey{VK_END, "End"},       NamedKey{VK_PRIOR, "PageUp"},   NamedKey{VK_NEXT, "PageDown"},
    NamedKey{VK_INSERT, "Insert"}, NamedKey{VK_F1, "F1"},          NamedKey{VK_F2, "F2"},
    NamedKey{VK_F3, "F3"},         NamedKey{VK_F4, "F4"},          NamedKey{VK_F5, "F5"},
    NamedKey{VK_F6, "F6"},         NamedKey{VK_F7, "F7"},          NamedKey{VK_F8, "F8"},
    NamedKey{VK_F9, "F9"},         NamedKey{VK_F10, "F10"},        NamedKey{VK_F11, "F11"},
    NamedKey{VK_F12, "F12"},
};

// Characters WM_CHAR carries for keys the page knows by name.
const char* control_character_name(wchar_t character) {
    // Enter, Backspace, Tab and Escape are not in kNamedKeys, so each reaches the page once, from
    // its WM_CHAR, and not again from its key-down.
    switch (character) {
    case L'\r':
        return "Enter";
    case L'\b':
        return "Backspace";
    case L'\t':
        return "Tab";
    case 0x1B:
        return "Escape";
    default:
        return nullptr;
    }
}

PageKey with(std::string key, Modifiers modifiers) {
    return {std::move(key), modifiers.ctrl, modifiers.alt, modifiers.shift};
}

std::optional<PageKey> read_key_down(WPARAM wparam, Modifiers modifiers) {
    for (const NamedKey& named : kNamedKeys) {
        if (named.virtual_key == wparam) {
            return with(named.name, modifiers);
        }
    }
    // A Ctrl or Alt combination types a control character or nothing: the
    // page sees the letter or digit with the modifier.
    const bool letter = wparam >= 'A' && wparam <= 'Z';
    const bool digit = wparam >= '0' && wparam <= '9';
    if ((modifiers.ctrl || modifiers.alt) && (letter || digit)) {
        // Virtual-key codes for letters are the upper-case ASCII letters, so Ctrl+C (wparam 'C')
        // becomes "c"; Shift only sets the shift flag and the letter stays lower case.
        const auto character = static_cast<char>(letter ? wparam - 'A' + 'a' : wparam);
        return with(std::string(1, character), modifiers);
    }
    return std::nullopt;
}

} // namespace

std::optional<PageKey> KeyReader::read(UINT message, WPARAM wparam, Modifiers modifiers) {
    if (message == WM_KEYDOWN || message == WM_SYSKEYDOWN) {
        return read_key_down(wparam, modifiers);
    }
    if (message != WM_CHAR) {
        return std::nullopt;
    }
    const auto character = static_cast<wchar_t>(wparam);
    // A high surrogate alone is no character yet: it waits for the low surrogate in the next
    // WM_CHAR.
    if (character >= 0xD800 && character <= 0xDBFF) {
        high_surrogate_ = character;
        return std::nullopt;
    }
    if (const char* name = control_character_name(character)) {
        return with(name, modifiers);
    }
    // Other control characters, such as the 0x01 that Ctrl+A types, and any character with Ctrl
    // but no Alt were already reported by read_key_down.
    if (character < 0x20 || (modifiers.ctrl && !modifiers.alt)) {
        return std::nullopt; // read as a combination at its key-down
    }
    std::wstring text;
    // A low surrogate after a stored high one completes the pair; a lone one is sent as it is, and
    // the stored surrogate is cleared after any character either way.
    if (character >= 0xDC00 && character <= 0xDFFF && high_surrogate_ != 0) {
        text.push_back(high_surrogate_);
    }
    high_surrogate_ = 0;
    text.push_back(character);
    // AltGr types characters with Ctrl and Alt held; the page sees the
    // character alone.
    return PageKey{to_utf8(text), false, false, modifiers.shift};
}

std::string replay_script(const std::vector<PageKey>& keys) {
    nlohmann::json list = nlohmann::json::array();
    for (const PageKey& key : keys) {
        list.push_back({{"key", key.key},
                        {"ctrlKey", key.ctrl},
                        {"altKey", key.alt},
                        {"shiftKey", key.shift},
                        {"bubbles", true},
                        {"cancelable", true}});
    }
    // The target falls back from the focused element to the body to the document; each key becomes
    // a keydown then a keyup, so two keys give four events in the order down, up, down, up.
    return "(() => { const target = document.activeElement ?? document.body ?? document;"
           " for (const init of " +
           json_text(list) +
           ") for (const type of ['keydown', 'keyup'])"
           " target.dispatchEvent(new KeyboardEvent(type, init)); })();";
}

bool HeldKeys::take(UINT message, WPARAM wparam, Modifiers modifiers) {
    const auto key = reader_.read(message, wparam, modifiers);
    // No page key: false leaves the message to the caller.
    if (!key) {
        return false;
    }
    // pass hands over everything held, this key last; hold queues it; drop swallows it so the
    // window does not act on it either.
    switch (rule_.on_key()) {
    case EarlyKeys::Key::pass:
        keys_.push_back(*key);
        release_if(true);
        return true;
    case EarlyKeys::Key::hold:
        keys_.push_back(*key);
        return true;
    case EarlyKeys::Key::drop:
        return true;
    }
    // Reached only if the rule returns a value outside the three cases.
    return false;
}

void HeldKeys::release_if(bool now) {
    if (now && release_) {
        // std::exchange passes the held keys and leaves the list empty, so no key is replayed
        // twice; without a callback the keys stay held.
        release_(std::exchange(keys_, {}));
    }
}

} // namespace tallyra::win32
