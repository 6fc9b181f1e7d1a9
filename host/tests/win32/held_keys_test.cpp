// Keys typed before the page takes them: which window messages become which
// page keys, and that they reach the page in order, once.

#include "shell/win32/held_keys.hpp"

#include <gtest/gtest.h>
#include <optional>
#include <string>
#include <vector>

namespace tallyra::win32 {
namespace {

// `modifiers` and the trailing PageKey flags go in the order Ctrl, Alt, Shift, as the Ctrl+V,
// Alt+2 and Shift cases show. `expected` is nullopt when the message yields no page key.
struct Case {
    const char* what;
    UINT message;
    WPARAM wparam;
    Modifiers modifiers;
    std::optional<PageKey> expected;
};

TEST(HeldKeys, ReadsWindowMessagesAsThePageNamesKeys) {
    const Case cases[] = {
        {"a digit", WM_CHAR, L'7', {}, PageKey{"7"}},
        {"an operator with Shift",
         WM_CHAR,
         L'+',
         {false, false, true},
         PageKey{"+", false, false, true}},
        {"Enter", WM_CHAR, L'\r', {}, PageKey{"Enter"}},
        {"Backspace", WM_CHAR, L'\b', {}, PageKey{"Backspace"}},
        {"Escape", WM_CHAR, 0x1B, {}, PageKey{"Escape"}},
        {"Delete has no character", WM_KEYDOWN, VK_DELETE, {}, PageKey{"Delete"}},
        {"an arrow", WM_KEYDOWN, VK_LEFT, {}, PageKey{"ArrowLeft"}},
        {"Ctrl+V at its key-down", WM_KEYDOWN, 'V', {true, false, false}, PageKey{"v", true}},
        {"Ctrl+V's control character", WM_CHAR, 0x16, {true, false, false}, std::nullopt},
        {"Alt+2", WM_SYSKEYDOWN, '2', {false, true, false}, PageKey{"2", false, true}},
        {"AltGr types a character", WM_CHAR, L'\u20AC', {true, true, false}, PageKey{"\u20AC"}},
        {"a plain letter's key-down", WM_KEYDOWN, 'A', {}, std::nullopt},
        {"a key release", WM_KEYUP, VK_DELETE, {}, std::nullopt},
    };
    for (const Case& test : cases) {
        // A fresh reader for each case, so no half surrogate pair carries over from the previous
        // message.
        KeyReader reader;
        EXPECT_EQ(reader.read(test.message, test.wparam, test.modifiers), test.expected)
            << test.what;
    }
}

// The high surrogate is kept inside the reader and yields nothing. The low one completes the pair
// into the single key U+1D400.
TEST(HeldKeys, JoinsASurrogatePair) {
    KeyReader reader;
    EXPECT_EQ(reader.read(WM_CHAR, 0xD835, {}), std::nullopt);
    EXPECT_EQ(reader.read(WM_CHAR, 0xDC00, {}), PageKey{"\U0001D400"});
}

// Keys are held from load_started until page_asked. take reports whether it kept a message.
// Release happens once, in arrival order, and with Enter already translated.
TEST(HeldKeys, HoldsUntilThePageAsksThenHandsThemOverInOrderOnce) {
    std::vector<std::vector<PageKey>> releases;
    HeldKeys keys([&](std::vector<PageKey> held) { releases.push_back(std::move(held)); });
    keys.load_started();
    EXPECT_TRUE(keys.take(WM_CHAR, L'1', {}));
    EXPECT_TRUE(keys.take(WM_CHAR, L'+', {}));
    EXPECT_TRUE(keys.take(WM_CHAR, L'\r', {}));
    // A key release is not kept, so take returns false and the message stays with the window.
    EXPECT_FALSE(keys.take(WM_KEYUP, VK_RETURN, {})) << "not a key the page gets";
    EXPECT_TRUE(releases.empty());
    EXPECT_FALSE(keys.released());

    keys.page_asked();
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0], (std::vector<PageKey>{{"1"}, {"+"}, {"Enter"}}));
    EXPECT_TRUE(keys.released());

    keys.page_asked();
    EXPECT_EQ(releases.size(), 1u) << "a second ask hands nothing over again";
}

// Each key becomes a JSON object carrying its modifier flags, marked bubbling and cancelable. A
// quote as the key must arrive escaped.
TEST(HeldKeys, TheReplayScriptCarriesEveryKeyAsJson) {
    const std::string script = replay_script({{"\"", false, false, true}, {"Enter"}});
    EXPECT_NE(
        script.find(
            R"({"altKey":false,"bubbles":true,"cancelable":true,"ctrlKey":false,"key":"\"","shiftKey":true})"),
        std::string::npos)
        << script;
    EXPECT_NE(script.find(R"("key":"Enter")"), std::string::npos) << script;
}

} // namespace
} // namespace tallyra::win32
