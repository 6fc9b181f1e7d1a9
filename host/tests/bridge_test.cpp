// The page's calls through the script bridge: message shape, the granted
// list, argument checks, commands and window events.

#include "app/config.hpp"
#include "bridge/router.hpp"
#include "bridge/wire.hpp"
#include "fakes.hpp"
#include "shell/json_text.hpp"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyra {
namespace {

using nlohmann::json;
using testing::FakeShell;
using testing::FakeWindow;

// This handler claims no name: returning false leaves every command unknown, as the format_disk
// reply below shows.
bool no_commands(std::string_view /*name*/, const json& /*args*/, Window& /*sender*/,
                 const Shell::Reply& /*reply*/) {
    return false;
}

class Bridge : public ::testing::Test {
protected:
    // The three registrations follow the order the shell requires; ShellRegistration below shows
    // that other orders throw.
    Bridge() {
        shell.register_single_instance([](Shell&, const auto&, const auto&) {});
        shell.register_command_handler(no_commands);
        shell.register_startup_hook([](Shell&) { return Status{}; });
    }

    // Calls a window operation as the page would, without the JSON message around it. A null args
    // means no arguments.
    Result<json> call(const std::string& name, const json& args = nullptr) {
        return shell.window_call(name, args);
    }

    // shell must be declared before window, because members initialize in declaration order and
    // window is a reference into shell.
    FakeShell shell{host_config()};
    FakeWindow& window = shell.window;
};

// A granted name that the bridge did not know would be granted yet still refused as unknown.
TEST_F(Bridge, EveryGrantedOperationExists) {
    for (const std::string_view name : host_config().granted_window_operations) {
        EXPECT_TRUE(bridge::is_known_operation(name)) << name;
    }
}

TEST_F(Bridge, GrantedChangesReachTheWindow) {
    struct Case {
        std::string name;
        json args;
        std::string change;
    };
    // toggle_maximize appears twice: the first call maximizes the fake window, so the second
    // unmaximizes. The second call also shows that an empty object is accepted as no arguments,
    // like null.
    const std::vector<Case> cases = {
        {"set_size", {{"width", 800}, {"height", 720}}, "set_size 800x720"},
        {"set_min_size", {{"width", 700}, {"height", 700}}, "set_min_size 700x700"},
        {"set_always_on_top", {{"on", true}}, "set_always_on_top true"},
        {"set_theme", {{"theme", "light"}}, "set_theme light"},
        {"set_zoom", {{"factor", 1.25}}, "set_zoom 1.25"},
        {"minimize", nullptr, "minimize"},
        {"toggle_maximize", nullptr, "maximize"},
        {"toggle_maximize", json::object(), "unmaximize"},
        {"unmaximize", nullptr, "unmaximize"},
        {"show", nullptr, "show"},
        {"set_focus", nullptr, "set_focus"},
        {"start_dragging", nullptr, "start_dragging"},
        {"close", nullptr, "close"},
    };
    for (const Case& c : cases) {
        // Clearing per case means each call must record exactly one change.
        window.changes.clear();
        const auto result = call(c.name, c.args);
        ASSERT_TRUE(result.ok()) << c.name << ": " << result.error().message;
        EXPECT_EQ(result.value(), json(nullptr)) << c.name;
        EXPECT_EQ(window.changes, std::vector<std::string>{c.change}) << c.name;
    }
}

TEST_F(Bridge, QueriesAnswerInPhysicalPixels) {
    EXPECT_EQ(call("inner_size").value(), (json{{"width", 1400}, {"height", 1400}}));
    EXPECT_EQ(call("inner_position").value(), (json{{"x", 100}, {"y", 80}}));
    EXPECT_EQ(call("scale_factor").value(), json(2.0));
    EXPECT_EQ(call("is_maximized").value(), json(false));
    EXPECT_EQ(call("title").value(), json("Tallyra"));
    EXPECT_EQ(call("theme").value(), json("dark"));
    // current_monitor reports the name and work area of the fake window's screen; only one screen
    // exists, so monitors has size 1.
    const json monitor = call("current_monitor").value();
    EXPECT_EQ(monitor["name"], "HDMI-1");
    EXPECT_EQ(monitor["workArea"], (json{{"x", 0}, {"y", 0}, {"width", 3840}, {"height", 2112}}));
    EXPECT_EQ(call("monitors").value().size(), 1U);
    // Queries only read, so no change may be recorded.
    EXPECT_TRUE(window.changes.empty());
}

TEST_F(Bridge, AFailingQueryRejects) {
    // failing lists the operations the fake window makes fail. The bridge must pass that failure
    // back as failed, not swallow it.
    window.failing = {"outer_size"};
    const auto result = call("outer_size");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::failed);
}

TEST_F(Bridge, OperationsOutsideTheGrantedListAreRefusedBeforeTheWindowIsTouched) {
    // These operations exist but are not granted, so the error is not_granted, not unknown, and
    // its message names the operation. The position and maximized checks below prove the window
    // was never touched.
    const std::vector<std::pair<std::string, json>> refused = {
        {"set_position", {{"x", 0}, {"y", 0}}},
        {"maximize", nullptr},
        {"center", nullptr},
        {"unminimize", nullptr},
    };
    for (const auto& [name, args] : refused) {
        const auto result = call(name, args);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().code, ErrorCode::not_granted) << name;
        EXPECT_NE(result.error().message.find(name), std::string::npos) << name;
    }
    EXPECT_TRUE(window.changes.empty());
    EXPECT_EQ(window.position, (Point{100, 80}));
    EXPECT_FALSE(window.maximized);
}

TEST_F(Bridge, UnknownOperationsAreRefused) {
    // Names must match exactly. Wrong case, a trailing space, or an empty name make the operation
    // unknown, which is distinct from not granted.
    for (const std::string name : {"hide", "eval", "SHOW", "set_size ", ""}) {
        const auto result = call(name);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().code, ErrorCode::unknown) << name;
    }
    EXPECT_TRUE(window.changes.empty());
}

TEST_F(Bridge, BadArgumentsChangeNothing) {
    // Each case breaks one argument rule: no object, a missing field, a string or integer where a
    // number or boolean is wanted, or a value out of range. Out-of-range values include a negative
    // width, a width of 1e9, a zero minimum size, and a zoom of 0 or 50.
    const std::vector<std::pair<std::string, json>> cases = {
        {"set_size", nullptr},
        {"set_size", {{"width", "800"}, {"height", 700}}},
        {"set_size", {{"width", 800}}},
        {"set_size", {{"width", -1}, {"height", 700}}},
        {"set_size", {{"width", 1e9}, {"height", 700}}},
        {"set_min_size", {{"width", 0}, {"height", 0}}},
        {"set_theme", {{"theme", "blue"}}},
        {"set_theme", nullptr},
        {"set_always_on_top", {{"on", 1}}},
        {"set_zoom", {{"factor", 0}}},
        {"set_zoom", {{"factor", 50}}},
        {"set_zoom", {{"factor", "2"}}},
    };
    for (const auto& [name, args] : cases) {
        const auto result = call(name, args);
        ASSERT_FALSE(result.ok()) << name << " " << args.dump();
        EXPECT_EQ(result.error().code, ErrorCode::invalid_argument) << name << " " << args.dump();
    }
    EXPECT_TRUE(window.changes.empty());
}

// The id comes back unchanged. This holds for 9007199254740991 (2^53 - 1, the largest integer a
// JavaScript number holds exactly) and for 0, and refusals carry it too.
TEST_F(Bridge, CallsAreAnsweredWithTheirOwnId) {
    EXPECT_EQ(shell.message(R"({"id":7,"kind":"window","name":"title","args":null})"),
              std::vector<json>{(json{{"id", 7}, {"ok", true}, {"value", "Tallyra"}})});
    EXPECT_EQ(
        shell.message(R"({"id":9007199254740991,"kind":"window","name":"center"})"),
        std::vector<json>{(json{{"id", 9007199254740991ULL},
                                {"ok", false},
                                {"error", "window operation not granted to the page: center"}})});
    EXPECT_EQ(shell.message(R"({"id":0,"kind":"command","name":"format_disk","args":{}})"),
              std::vector<json>{
                  (json{{"id", 0}, {"ok", false}, {"error", "unknown command: format_disk"}})});
}

TEST_F(Bridge, MalformedMessagesAreRefusedWhole) {
    struct Case {
        std::string text;
        json id; // what the refusal carries: the message's own when usable
    };
    // A usable id is a non-negative integer no larger than 2^53 - 1. Without one, the refusal's id
    // is null, as for 9007199254740992, one past that limit. Once the id is usable, a missing or
    // other kind, a page-sent event, a non-string name, args other than an object or null, or an
    // extra field still refuse the whole message but keep its id.
    const std::vector<Case> cases = {
        {"", nullptr},
        {"not json", nullptr},
        {"[]", nullptr},
        {"42", nullptr},
        {"null", nullptr},
        {R"({"kind":"window","name":"close"})", nullptr},
        {R"({"id":-1,"kind":"window","name":"close"})", nullptr},
        {R"({"id":1.5,"kind":"window","name":"close"})", nullptr},
        {R"({"id":"1","kind":"window","name":"close"})", nullptr},
        {R"({"id":9007199254740992,"kind":"window","name":"close"})", nullptr},
        {R"({"id":3,"name":"close"})", 3},
        {R"({"id":3,"kind":"window"})", 3},
        {R"({"id":3,"kind":"other","name":"close"})", 3},
        {R"({"id":3,"kind":"event","name":"moved","args":{"x":0,"y":0}})", 3},
        {R"({"id":3,"kind":"window","name":7})", 3},
        {R"({"id":3,"kind":"window","name":"close","args":[1]})", 3},
        {R"({"id":3,"kind":"window","name":"close","args":"x"})", 3},
        {R"({"id":3,"kind":"window","name":"close","then":1})", 3},
    };
    for (const Case& c : cases) {
        const auto replies = shell.message(c.text);
        ASSERT_EQ(replies.size(), 1U) << c.text;
        EXPECT_EQ(replies[0]["id"], c.id) << c.text;
        EXPECT_EQ(replies[0]["ok"], false) << c.text;
        EXPECT_EQ(replies[0]["error"].get<std::string>().rfind("malformed bridge message: ", 0), 0U)
            << c.text << ": " << replies[0]["error"];
        // A refusal has no value field, so the page cannot mistake it for a result.
        EXPECT_FALSE(replies[0].contains("value")) << c.text;
    }
    EXPECT_TRUE(window.changes.empty());
}

// The second argument is the address the message came from. Another site, a host that only begins
// like the page's, about:blank and no address at all are each refused before any window operation.
TEST_F(Bridge, CallsFromOutsideThePageAreRefused) {
    for (const char* uri : {"https://example.com/", "tallyra://localhost.example/", "about:blank",
                            static_cast<const char*>(nullptr)}) {
        const auto replies = shell.message(R"({"id":2,"kind":"window","name":"close"})", uri);
        EXPECT_EQ(replies,
                  std::vector<json>{(json{
                      {"id", 2}, {"ok", false}, {"error", "bridge call from outside the page"}})})
            << (uri != nullptr ? uri : "no address");
    }
    EXPECT_TRUE(window.changes.empty());
}

// The page's promise settles once whatever the command does with its reply.
TEST(BridgeReplies, SettleOnceAlsoWhenDroppedOrAnsweredTwice) {
    FakeShell shell{host_config()};
    shell.register_single_instance([](Shell&, const auto&, const auto&) {});
    // Traces: "drop" returns true without replying, so the bridge answers with an error on its
    // behalf. For "twice", only "first" reaches the page. "echo" returns its arguments as the
    // value.
    shell.register_command_handler(
        [](std::string_view name, const json& args, Window&, const Shell::Reply& reply) {
            if (name == "twice") {
                reply(json("first"));
                reply(json("second"));
            } else if (name == "echo") {
                reply(args);
            }
            return true; // "drop" never answers
        });
    shell.register_startup_hook([](Shell&) { return Status{}; });
    EXPECT_EQ(shell.message(R"({"id":5,"kind":"command","name":"drop"})"),
              std::vector<json>{
                  (json{{"id", 5}, {"ok", false}, {"error", "the host failed to answer"}})});
    EXPECT_EQ(shell.message(R"({"id":6,"kind":"command","name":"twice"})"),
              std::vector<json>{(json{{"id", 6}, {"ok", true}, {"value", "first"}})});
    EXPECT_EQ(shell.message(R"({"id":7,"kind":"command","name":"echo","args":{"path":"a"}})"),
              std::vector<json>{(json{{"id", 7}, {"ok", true}, {"value", {{"path", "a"}}}})});
}

TEST_F(Bridge, MonitorNamesThatAreNotUtf8StillMakeJsonText) {
    // Each invalid byte becomes U+FFFD (EF BF BD), so the two bad bytes give two replacement
    // characters instead of text that is not UTF-8.
    window.screens.front().device_name = "DELL\xff\xfe";
    const json monitor = call("current_monitor").value();
    EXPECT_EQ(json_text(monitor["name"]), "\"DELL\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

// A page message is sent only when a value differs from the last one of its kind. The second
// resize to 800x720 is dropped even though a move came between. close_requested and destroyed
// never reach the page. Listeners miss the same repeated moves, resizes and scales but hear both
// close requests.
TEST(PageEvents, AreMessagesOncePerChange) {
    FakeWindow window;
    std::vector<WindowEvent::Kind> heard;
    window.add_event_listener([&heard](const WindowEvent& event) { heard.push_back(event.kind); });
    for (const WindowEvent& event :
         {WindowEvent::moved({-5, 40}), WindowEvent::moved({-5, 40}),
          WindowEvent::resized({800, 720}), WindowEvent::moved({-5, 41}),
          WindowEvent::resized({800, 720}), WindowEvent::scale_changed(1.5),
          WindowEvent::scale_changed(1.5), WindowEvent::close_requested(),
          WindowEvent::close_requested(), WindowEvent::destroyed()}) {
        window.fire(event);
    }
    const std::vector<json> expected = {
        {{"kind", "event"}, {"name", "moved"}, {"args", {{"x", -5}, {"y", 40}}}},
        {{"kind", "event"}, {"name", "resized"}, {"args", {{"width", 800}, {"height", 720}}}},
        {{"kind", "event"}, {"name", "moved"}, {"args", {{"x", -5}, {"y", 41}}}},
        {{"kind", "event"}, {"name", "scale-changed"}, {"args", {{"factor", 1.5}}}},
    };
    EXPECT_EQ(window.page_messages, expected);
    using Kind = WindowEvent::Kind;
    EXPECT_EQ(heard,
              (std::vector<Kind>{Kind::moved, Kind::resized, Kind::moved, Kind::scale_changed,
                                 Kind::close_requested, Kind::close_requested, Kind::destroyed}));
}

TEST(PageEvents, ReachThePageThroughTheBridgesOwnEvent) {
    // The message reaches the page as a tallyrahost:message CustomEvent with the message as
    // detail; its keys come out sorted as args, kind, name.
    EXPECT_EQ(
        bridge::delivery_script(*bridge::event_message(WindowEvent::moved({-5, 40}))),
        R"(window.dispatchEvent(new CustomEvent("tallyrahost:message",{detail:{"args":{"x":-5,"y":40},"kind":"event","name":"moved"}}));)");
}

// Each call out of order throws: a handler before single instance, run before all three, a
// start-up hook before the handler. In order, run returns 0.
TEST(ShellRegistration, FollowsTheStartUpOrder) {
    FakeShell shell{host_config()};
    EXPECT_THROW(shell.register_command_handler(no_commands), std::logic_error);
    EXPECT_THROW(shell.run(), std::logic_error);
    shell.register_single_instance([](Shell&, const auto&, const auto&) {});
    EXPECT_THROW(shell.register_startup_hook([](Shell&) { return Status{}; }), std::logic_error);
    shell.register_command_handler(no_commands);
    shell.register_startup_hook([](Shell&) { return Status{}; });
    EXPECT_EQ(shell.run(), 0);
}

TEST(ShellRegistration, AFailingStartUpHookIsFatal) {
    FakeShell shell{host_config()};
    shell.register_single_instance([](Shell&, const auto&, const auto&) {});
    shell.register_command_handler(no_commands);
    // The hook's error message becomes the FatalError text. The inner catch checks it and
    // rethrows, so EXPECT_THROW still sees the type.
    shell.register_startup_hook([](Shell&) {
        return Status{Error{ErrorCode::failed, "no exit signal"}};
    });
    EXPECT_THROW(
        {
            try {
                shell.run();
            } catch (const FatalError& error) {
                EXPECT_STREQ(error.what(), "no exit signal");
                throw;
            }
        },
        FatalError);
}

} // namespace
} // namespace tallyra
