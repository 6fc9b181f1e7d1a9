// The rules every backend only calls: which keys wait for the page, when the
// page is loaded again after its process ended, where the view may go and
// which permissions the page gets.

#include "bridge/page_policy.hpp"
#include "shell/early_keys.hpp"
#include "shell/event_dedup.hpp"
#include "shell/page_restarts.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyra {
namespace {

// Steps: s load started, l load finished, k a key, a the page asks to be
// shown, f the fallback shows the window. Outcomes, one per step that has
// one: a key passes (P), is held (H) or dropped (D); the other steps except s
// hand the held keys over (R) or not (-).
std::string run(const std::string& steps) {
    // A fresh EarlyKeys per call, so each case string starts from the same state.
    EarlyKeys keys;
    std::string outcomes;
    // R when the call reports that the held keys are to be handed over now, - otherwise.
    const auto released = [](bool release) { return release ? 'R' : '-'; };
    for (const char step : steps) {
        switch (step) {
        case 's':
            // s adds no outcome, so the outcome string is shorter than the step string.
            keys.on_load_started();
            break;
        case 'l':
            outcomes += released(keys.on_load_finished());
            break;
        case 'a':
            outcomes += released(keys.on_page_asked());
            break;
        case 'f':
            outcomes += released(keys.on_fallback_shown());
            break;
        case 'k':
            switch (keys.on_key()) {
            case EarlyKeys::Key::pass:
                outcomes += 'P';
                break;
            case EarlyKeys::Key::hold:
                outcomes += 'H';
                break;
            case EarlyKeys::Key::drop:
                outcomes += 'D';
                break;
            }
            break;
        default:
            // An unknown letter fails the test but the loop goes on, leaving that step without an
            // outcome.
            ADD_FAILURE() << "no step " << step;
        }
    }
    return outcomes;
}

TEST(EarlyKeys, WaitForThePageUntilItAsksOrTheFallbackShowedTheWindowAndItLoaded) {
    struct Case {
        const char* name;
        const char* steps;
        const char* outcomes;
    };
    // Example, sklfkskllk: s, k H, l -, f R, k P; after the reload s, k H, l R, the second l -, k
    // P, giving H-RPHR-P, since once the fallback has shown the window a finished load hands keys
    // over.
    const std::vector<Case> cases = {
        {"the page asks once loaded", "skklak", "HH-RP"},
        {"the page asks while it loads", "skakl", "HRP-"},
        {"the fallback shows before the page loaded", "skfklk", "H-HRP"},
        {"a page that never asks, after the fallback", "sklkfk", "H-HRP"},
        {"the fallback after the page asked", "sklafk", "H-R-P"},
        {"asking twice hands over once", "skaak", "HR-P"},
        {"a page loaded again after the fallback gets keys once loaded", "sklfkskllk", "H-RPHR-P"},
        {"a page loaded again without the fallback waits until it asks", "sklakskkak", "H-RPHHRP"},
        {"keys before any document are held too", "kksla", "HH-R"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(run(c.steps), c.outcomes) << c.name;
    }
}

TEST(EarlyKeys, HoldABoundedNumberAndDropTheRest) {
    // Exactly max_held keys are held and the next one is dropped without growing the hold; asking
    // then hands all of them over and empties it, after which keys pass.
    EarlyKeys keys;
    keys.on_load_started();
    for (std::size_t i = 0; i < EarlyKeys::max_held; ++i) {
        ASSERT_EQ(keys.on_key(), EarlyKeys::Key::hold) << i;
    }
    EXPECT_EQ(keys.on_key(), EarlyKeys::Key::drop);
    EXPECT_EQ(keys.held(), EarlyKeys::max_held);
    EXPECT_TRUE(keys.on_page_asked());
    EXPECT_EQ(keys.held(), 0U);
    EXPECT_EQ(keys.on_key(), EarlyKeys::Key::pass);
}

TEST(PageRestarts, ThreeCrashesPerRunAndNeverAfterTheHostEndedTheProcess) {
    using End = PageRestarts::End;
    struct Case {
        const char* name;
        std::vector<End> ends;
        std::vector<bool> restarts;
    };
    const std::vector<Case> cases = {
        {"crashes",
         {End::crashed, End::crashed, End::crashed, End::crashed},
         {true, true, true, false}},
        {"out of memory counts as a crash",
         {End::out_of_memory, End::crashed, End::out_of_memory, End::out_of_memory},
         {true, true, true, false}},
        {"ended by the host is no crash and costs nothing",
         {End::ended_by_host, End::crashed, End::ended_by_host, End::crashed, End::crashed,
          End::crashed},
         {false, true, false, true, true, false}},
    };
    // Each case feeds its ends in order to one fresh PageRestarts; ended_by_host answers false and
    // uses none of the budget, so in the third case three crashes restart and the fourth does not.
    for (const Case& c : cases) {
        PageRestarts restarts;
        std::vector<bool> answers;
        for (const End end : c.ends) {
            answers.push_back(restarts.restart_after(end));
        }
        EXPECT_EQ(answers, c.restarts) << c.name;
        // used() must stay within max_restarts even after a refused restart.
        EXPECT_LE(restarts.used(), PageRestarts::max_restarts) << c.name;
    }
}

TEST(EventDedup, EachStateOnlyWhenItChanged) {
    EventDedup dedup;
    // One dedup across all cases: each event kind keeps its own last value, so moved({0, 0}) after
    // moved({0, 1}) is new again while a repeated resized({0, 0}) is not, and close_requested and
    // destroyed are new every time.
    const std::vector<std::pair<WindowEvent, bool>> cases = {
        {WindowEvent::moved({0, 0}), true},     {WindowEvent::moved({0, 0}), false},
        {WindowEvent::resized({0, 0}), true}, // a size is no position
        {WindowEvent::scale_changed(1), true},  {WindowEvent::scale_changed(1), false},
        {WindowEvent::moved({0, 1}), true},     {WindowEvent::resized({0, 0}), false},
        {WindowEvent::resized({1, 0}), true},   {WindowEvent::scale_changed(2), true},
        {WindowEvent::moved({0, 0}), true},     {WindowEvent::close_requested(), true},
        {WindowEvent::close_requested(), true}, {WindowEvent::destroyed(), true},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(dedup.is_new(cases[i].first), cases[i].second) << "event " << i;
    }
}

TEST(PagePolicy, TheViewStaysOnThePagesOrigin) {
    using bridge::Decision;
    using Kind = bridge::Navigation::Kind;
    const PageConfig page{"tallyra", "localhost", "index.html"};
    struct Case {
        bridge::Navigation navigation;
        Decision decision;
    };
    // Only a navigation on the exact scheme and host is allowed, whatever the path, query or
    // fragment; a look-alike host, another scheme, no address and any new window are refused, and
    // a response goes to the platform only when its third field is true.
    const std::vector<Case> cases = {
        {{Kind::navigation, "tallyra://localhost/index.html", true}, Decision::allow},
        {{Kind::navigation, "tallyra://localhost/tools?x#y", true}, Decision::allow},
        {{Kind::navigation, "https://example.com/", true}, Decision::refuse},
        {{Kind::navigation, "tallyra://localhost.example/", true}, Decision::refuse},
        {{Kind::navigation, "file:///etc/passwd", true}, Decision::refuse},
        {{Kind::navigation, "javascript:alert(1)", true}, Decision::refuse},
        {{Kind::navigation, nullptr, true}, Decision::refuse},
        {{Kind::new_window, "tallyra://localhost/index.html", true}, Decision::refuse},
        {{Kind::new_window, "https://example.com/", true}, Decision::refuse},
        {{Kind::response, nullptr, true}, Decision::platform},
        {{Kind::response, nullptr, false}, Decision::refuse}, // would be a download
    };
    for (const Case& c : cases) {
        // uri may be null, so the message prints the kind as a number and no address in that case.
        EXPECT_EQ(bridge::decide_navigation(c.navigation, page), c.decision)
            << static_cast<int>(c.navigation.kind) << " "
            << (c.navigation.uri != nullptr ? c.navigation.uri : "no address");
    }
}

TEST(PagePolicy, OnlyReadingTheClipboardAndOnlyOnThePage) {
    using bridge::Permission;
    const PageConfig page{"tallyra", "localhost", "index.html"};
    struct Case {
        Permission permission;
        const char* view_uri;
        bool granted;
    };
    // Only clipboard_read on the page's exact origin is granted; another port, another origin, no
    // address or any other permission is refused.
    const std::vector<Case> cases = {
        {Permission::clipboard_read, "tallyra://localhost/index.html", true},
        {Permission::clipboard_read, "https://example.com/", false},
        {Permission::clipboard_read, "tallyra://localhost:1/", false},
        {Permission::clipboard_read, nullptr, false},
        {Permission::other, "tallyra://localhost/index.html", false},
        {Permission::other, "https://example.com/", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(bridge::grant_permission(c.permission, c.view_uri, page), c.granted)
            << static_cast<int>(c.permission) << " " << (c.view_uri ? c.view_uri : "none");
    }
}

} // namespace
} // namespace tallyra
