// The page's calls through the script bridge: message shape, the granted
// list, argument checks, commands and window events.

#include "app/config.hpp"
#include "bridge/router.hpp"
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

bool no_commands(std::string_view /*name*/, Window& /*sender*/, const Shell::Reply& /*reply*/) {
    return false;
}

class Bridge : public ::testing::Test {
protected:
    Bridge() {
        shell.register_single_instance([](Shell&, const auto&, const auto&) {});
        shell.register_command_handler(no_commands);
        shell.register_startup_hook([](Shell&) { return Status{}; });
    }

    Result<json> call(const std::string& name, const json& args = nullptr) {
        return shell.message(json{{"kind", "window"}, {"name", name}, {"args", args}}.dump());
    }

    FakeShell shell{host_config()};
    FakeWindow& window = shell.window;
};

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
    const json monitor = call("current_monitor").value();
    EXPECT_EQ(monitor["name"], "HDMI-1");
    EXPECT_EQ(monitor["workArea"], (json{{"x", 0}, {"y", 0}, {"width", 3840}, {"height", 2112}}));
    EXPECT_EQ(call("monitors").value().size(), 1U);
    EXPECT_TRUE(window.changes.empty());
}

TEST_F(Bridge, AFailingQueryRejects) {
    window.failing = {"outer_size"};
    const auto result = call("outer_size");
    ASSERT_FALSE(result.ok());
    EXPECT_EQ(result.error().code, ErrorCode::failed);
}

TEST_F(Bridge, OperationsOutsideTheGrantedListAreRefusedBeforeTheWindowIsTouched) {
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
    for (const std::string name : {"hide", "eval", "SHOW", "set_size ", ""}) {
        const auto result = call(name);
        ASSERT_FALSE(result.ok()) << name;
        EXPECT_EQ(result.error().code, ErrorCode::unknown) << name;
    }
    EXPECT_TRUE(window.changes.empty());
}

TEST_F(Bridge, BadArgumentsChangeNothing) {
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

TEST_F(Bridge, MalformedMessagesAreRejected) {
    for (const std::string text :
         {"", "not json", "[]", "42", R"({"name":"show"})", R"({"kind":"window"})",
          R"({"kind":"other","name":"show"})", R"({"kind":"window","name":7})",
          R"({"kind":"window","name":"show","args":[1]})"}) {
        const auto result = shell.message(text);
        ASSERT_FALSE(result.ok()) << text;
        EXPECT_EQ(result.error().code, ErrorCode::invalid_argument) << text;
    }
    EXPECT_TRUE(window.changes.empty());
}

TEST_F(Bridge, MonitorNamesThatAreNotUtf8StillMakeJsonText) {
    window.screens.front().device_name = "DELL\xff\xfe";
    const json monitor = call("current_monitor").value();
    EXPECT_EQ(json_text(monitor["name"]), "\"DELL\xEF\xBF\xBD\xEF\xBF\xBD\"");
}

TEST(PageEvents, DeliverMovesResizesAndScaleChanges) {
    EXPECT_EQ(
        bridge::page_event_script(WindowEvent::moved({-5, 40})),
        R"(window.dispatchEvent(new CustomEvent("tallyrahost:moved",{detail:{"x":-5,"y":40}}));)");
    EXPECT_EQ(
        bridge::page_event_script(WindowEvent::resized({800, 720})),
        R"(window.dispatchEvent(new CustomEvent("tallyrahost:resized",{detail:{"height":720,"width":800}}));)");
    EXPECT_EQ(
        bridge::page_event_script(WindowEvent::scale_changed(1.5)),
        R"(window.dispatchEvent(new CustomEvent("tallyrahost:scale-changed",{detail:{"factor":1.5}}));)");
    EXPECT_EQ(bridge::page_event_script(WindowEvent::close_requested()), std::nullopt);
    EXPECT_EQ(bridge::page_event_script(WindowEvent::destroyed()), std::nullopt);
}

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
