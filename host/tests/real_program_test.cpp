// The real program on a virtual X display (see with-xvfb.sh): the shipped
// build for what a user sees, the test build (tallyra-test-build) where the
// page has to be held back or driven through the bridge.

#include "program.hpp"
#include "x11_session.hpp"

#include <chrono>
#include <csignal>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <random>
#include <thread>

namespace tallyra::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

constexpr std::uint32_t kBackground = 0x05070a;
constexpr auto kPatience = 20s; // generous: CI machines can be slow, nothing waits this long

std::string describe(const Program& program) {
    return "\n--- stdout\n" + program.standard_output() + "--- stderr\n" + program.standard_error();
}

// Writes a test script into the test's folder.
std::string script_file(const UserFolders& folders, const std::string& name,
                        const std::string& source) {
    const auto path = folders.root() / name;
    std::ofstream(path) << source;
    return path.string();
}

TEST(RealProgram, ShowsThePageInAFramelessWindowAndEndsWithZeroWhenClosed) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);

    EXPECT_EQ(x11.title(*window), "Tallyra");
    EXPECT_EQ(x11.motif_decorations(*window), 0L) << "the window asks for system decorations";
    const Geometry area = x11.geometry(*window);
    EXPECT_EQ(area.width, 700);
    EXPECT_EQ(area.height, 700);
    // Centred on the 1280 × 1024 screen.
    EXPECT_NEAR(area.x, (1280 - 700) / 2, 1);
    EXPECT_NEAR(area.y, (1024 - 700) / 2, 1);

    std::this_thread::sleep_for(1500ms); // let the page settle for the picture
    const Image picture = x11.grab(*window);
    picture.save_ppm(std::filesystem::path(TALLYRA_SCREENSHOTS) / "tallyra.ppm");
    EXPECT_GT(picture.count_other_than(0xffffff), 0U) << "a white window";

    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(RealProgram, FailsWithTheMessageWhenThereIsNoDisplay) {
    UserFolders folders;
    Program program(TALLYRA_PROGRAM, folders, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    const auto status = program.wait_for_exit(kPatience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_EQ(program.standard_error().rfind("error while running Tallyra: ", 0), 0U)
        << describe(program);
}

TEST(TestBuild, AFailingStartUpHookEndsWithTheMessageAndNoWindow) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_TEST_PROGRAM, folders, {{"TALLYRA_TEST_FAIL", "startup"}});
    const auto status = program.wait_for_exit(kPatience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    EXPECT_NE(
        program.standard_error().find("error while running Tallyra: injected start-up failure"),
        std::string::npos)
        << describe(program);
    EXPECT_FALSE(x11.wait_for_map("Tallyra", 0ms).has_value());
}

// The page's requests are never answered, so it never asks to be shown: the
// fallback shows the window, and what shows is the background colour.
TEST(TestBuild, ShowsAPageThatNeverAsksAfterTheFallbackDelayInTheBackgroundColour) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_TEST_PROGRAM, folders, {{"TALLYRA_TEST_HOLD_PAGE", "1"}});
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);
    EXPECT_GE(std::chrono::steady_clock::now() - program.started(), 1500ms);

    const Image first = x11.grab(*window); // the first frame
    EXPECT_EQ(first.count_other_than(kBackground), 0U) << "first frame not #05070A";
    std::this_thread::sleep_for(500ms);
    const Image later = x11.grab(*window);
    EXPECT_EQ(later.count_other_than(kBackground), 0U) << "the waiting window is not #05070A";
    later.save_ppm(std::filesystem::path(TALLYRA_SCREENSHOTS) / "held-page.ppm");

    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(TestBuild, BridgeAnswersGrantedCallsAndRefusesOthers) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_TEST_PROGRAM, folders,
                    {{"TALLYRA_TEST_SCRIPT", TALLYRA_FIXTURES "/bridge-check.js"}});
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);
    const Geometry before = x11.geometry(*window);

    const auto line = program.wait_for_line("tallyra-test ", kPatience);
    ASSERT_TRUE(line.has_value()) << describe(program);
    const json result = json::parse(*line);
    EXPECT_EQ(result["hasBridge"], true);
    EXPECT_EQ(result["installerLanguage"], nullptr);
    EXPECT_EQ(result["fitToMonitor"], nullptr);
    EXPECT_EQ(result["unknownCommand"], "unknown command: format_disk");
    EXPECT_EQ(result["title"], "Tallyra");
    EXPECT_EQ(result["scale"], 1);
    EXPECT_EQ(result["setPosition"], "window operation not granted to the page: set_position");
    EXPECT_EQ(result["badSize"].get<std::string>().rfind("bad argument", 0), 0U);
    EXPECT_EQ(result["resizedEvent"], (json{{"width", 800}, {"height", 720}}));
    EXPECT_EQ(result["innerSize"], (json{{"width", 800}, {"height", 720}}));
    EXPECT_EQ(result["evalBlocked"], true);
    EXPECT_EQ(result["fallbackType"], "text/html; charset=utf-8");
    EXPECT_EQ(result["fallbackPolicy"].get<std::string>().rfind("default-src 'self'; ", 0), 0U);
    EXPECT_EQ(result["styleType"], "text/css; charset=utf-8");
    EXPECT_EQ(result["newWindow"], "refused");

    const Geometry after = x11.geometry(*window);
    EXPECT_EQ(after.width, 800);
    EXPECT_EQ(after.height, 720);
    EXPECT_EQ(after.x, before.x) << "the refused set_position moved the window";
    EXPECT_EQ(after.y, before.y);

    EXPECT_EQ(program.wait_for_line("tallyra-test-origin ", kPatience), "tallyra://localhost")
        << "the page navigated away" << describe(program);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(TestBuild, ThePageComesBackWhenItsProcessCrashes) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_TEST_PROGRAM, folders,
                    {{"TALLYRA_TEST_SCRIPT",
                      script_file(folders, "loaded.js", "console.log('tallyra-test-loaded');\n")}});
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);
    ASSERT_TRUE(program.wait_for_lines("tallyra-test-loaded", 1, kPatience)) << describe(program);

    const auto page_processes = program.children("WebKitWebProces"); // names are cut at 15
    ASSERT_EQ(page_processes.size(), 1U) << describe(program);
    kill(page_processes.front(), SIGKILL);
    EXPECT_TRUE(program.wait_for_lines("tallyra-test-loaded", 2, kPatience))
        << "the page did not come back" << describe(program);

    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(TestBuild, LocalStorageSurvivesARestart) {
    UserFolders folders;
    const std::string token = std::to_string(std::random_device{}());
    {
        Program first(
            TALLYRA_TEST_PROGRAM, folders,
            {{"TALLYRA_TEST_SCRIPT", script_file(folders, "store.js",
                                                 "localStorage.setItem('tl.hostTest', '" + token +
                                                     "');\nconsole.log('tallyra-test stored');\n"
                                                     "tallyraHost.window.call('close');\n")}});
        ASSERT_TRUE(first.wait_for_line("tallyra-test stored", kPatience)) << describe(first);
        ASSERT_EQ(first.wait_for_exit(kPatience), 0) << describe(first);
    }
    Program second(TALLYRA_TEST_PROGRAM, folders,
                   {{"TALLYRA_TEST_SCRIPT", script_file(folders, "read.js",
                                                        "console.log('tallyra-test ' + "
                                                        "localStorage.getItem('tl.hostTest'));\n"
                                                        "tallyraHost.window.call('close');\n")}});
    EXPECT_EQ(second.wait_for_line("tallyra-test ", kPatience), token) << describe(second);
    EXPECT_EQ(second.wait_for_exit(kPatience), 0) << describe(second);
}

} // namespace
} // namespace tallyra::testing
