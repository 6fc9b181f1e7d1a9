// The real program on a virtual X display (see with-xvfb.sh): the shipped
// build for what a user sees, the test build (tallyra-test-build) where the
// page has to be held back or driven through the bridge.

#include "program.hpp"
#include "x11_session.hpp"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <optional>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace tallyra::testing {
namespace {

using namespace std::chrono_literals;
using nlohmann::json;

// The colour the window shows before the page paints; grabbed pictures are counted against it to
// tell a painted window from an unpainted one.
constexpr std::uint32_t kBackground = 0x05070a;
constexpr auto kPatience = 20s; // generous: CI machines can be slow, nothing waits this long

// Both captured streams, each under a marker line, so a failing assertion shows everything the
// program had printed up to that moment.
std::string describe(const Program& program) {
    return "\n--- stdout\n" + program.standard_output() + "--- stderr\n" + program.standard_error();
}

// Reads the whole file in binary mode; a missing file gives an empty string rather than an error,
// which lets the polling checks below simply look again.
std::string read_text(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The placement file under the test's private config folder; the placement tests read it, write it
// before a start, or check that it exists after an exit.
std::filesystem::path placement_file(const UserFolders& folders) {
    return folders.config() / "nl.orvo.tallyra" / "window.json";
}

// Runs the exit event's setter tool with the test's folders.
std::optional<int> set_exit_event(const UserFolders& folders) {
    // Started with the same folders as the program under test; the result is the tool's exit
    // status, or none if it still runs after kPatience, in which case the Program destructor kills
    // it.
    Program setter(TALLYRA_EXIT_EVENT_TOOL, folders);
    return setter.wait_for_exit(kPatience);
}

// Waits until `done` holds, looking every 20 ms.
template <class Done> bool eventually(Done done, std::chrono::milliseconds timeout = kPatience) {
    // The deadline is checked only after a failed look, so done runs at least once even with a
    // zero timeout.
    const auto deadline = std::chrono::steady_clock::now() + timeout;
    while (!done()) {
        if (std::chrono::steady_clock::now() >= deadline) {
            return false;
        }
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

// Writes a test script into the test's folder.
std::string script_file(const UserFolders& folders, const std::string& name,
                        const std::string& source) {
    // Scripts sit in the test's own root folder, so two tests never share one; a file with the
    // same name is overwritten.
    const auto path = folders.root() / name;
    // The temporary stream is closed at the end of this statement, so the whole source is on disk
    // before the path is handed to the program.
    std::ofstream(path) << source;
    return path.string();
}

// Checks the shipped build end to end: title, no decorations, the default 700 × 700 size centred
// on the screen, a painted page, and status zero after a close request.
TEST(RealProgram, ShowsThePageInAFramelessWindowAndEndsWithZeroWhenClosed) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);

    EXPECT_EQ(x11.title(*window), "Tallyra");
    // A value of zero means the window asks the window manager for no decorations at all.
    EXPECT_EQ(x11.motif_decorations(*window), 0L) << "the window asks for system decorations";
    const Geometry area = x11.geometry(*window);
    EXPECT_EQ(area.width, 700);
    EXPECT_EQ(area.height, 700);
    // Centred on the 1280 × 1024 screen.
    EXPECT_NEAR(area.x, (1280 - 700) / 2, 1);
    EXPECT_NEAR(area.y, (1024 - 700) / 2, 1);

    // The page has painted once the window shows more than its background.
    std::optional<Image> picture;
    // Grabs again and again, since the first frames may still show only the background; picture
    // keeps the last grab for the save and the check below.
    EXPECT_TRUE(eventually([&] {
        picture = x11.grab(*window);
        return picture->count_other_than(kBackground) > 0;
    })) << "only the background colour";
    // Saved even when the wait failed, since EXPECT_TRUE does not stop the test and picture then
    // holds the last grab.
    picture->save_ppm(std::filesystem::path(TALLYRA_SCREENSHOTS) / "tallyra.ppm");
    // A page painted entirely white would pass the background check above, so this rules out a
    // blank white window.
    EXPECT_GT(picture->count_other_than(0xffffff), 0U) << "a white window";

    // The program must take a close request as a normal quit and end with status zero.
    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

// Without a GPU only the page's process needs GL, to paint in software.
TEST(RealProgram, WithoutAGpuOnlyThePagesProcessLoadsGlDrivers) {
    // With the error_code overload a machine without /dev/dri yields an empty listing instead of
    // an exception, and the test goes on as GPU-less.
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator("/dev/dri", error)) {
        // Any render node counts as a GPU, which makes the software painting case inapplicable.
        if (entry.path().filename().string().starts_with("renderD")) {
            GTEST_SKIP() << "this machine has a GPU";
        }
    }
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);
    EXPECT_TRUE(eventually([&] { return x11.grab(*window).count_other_than(kBackground) > 0; }))
        << "the page did not paint" << describe(program);

    // /proc/<pid>/maps lists the files mapped into a process, so a loaded driver library shows up
    // by name.
    const auto maps = [](pid_t pid) { return read_text("/proc/" + std::to_string(pid) + "/maps"); };
    const auto page_processes = program.children("WebKitWebProces"); // names are cut at 15
    ASSERT_EQ(page_processes.size(), 1U) << describe(program);
    // The host's own maps are read once per driver name; npos means the host never mapped that
    // library.
    for (const std::string driver : {"libEGL_mesa", "libGLX_mesa", "swrast_dri"}) {
        EXPECT_EQ(maps(program.pid()).find(driver), std::string::npos) << driver;
    }
    // The page process must have the EGL driver, which shows the absence above is not just a
    // library name that no longer matches.
    EXPECT_NE(maps(page_processes.front()).find("libEGL_mesa"), std::string::npos);

    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(RealProgram, FailsWithTheMessageWhenThereIsNoDisplay) {
    UserFolders folders;
    // Both display variables are removed, since an empty value removes a variable, so no display
    // can be opened.
    Program program(TALLYRA_PROGRAM, folders, {{"DISPLAY", ""}, {"WAYLAND_DISPLAY", ""}});
    const auto status = program.wait_for_exit(kPatience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    // rfind with position 0 only tries a match at the very start, so comparing with 0 is a prefix
    // test.
    EXPECT_EQ(program.standard_error().rfind("error while running Tallyra: ", 0), 0U)
        << describe(program);
}

TEST(TestBuild, AFailingStartUpHookEndsWithTheMessageAndNoWindow) {
    UserFolders folders;
    X11Session x11;
    // The test build reads this variable; startup makes the start-up hook fail before any window
    // exists.
    Program program(TALLYRA_TEST_PROGRAM, folders, {{"TALLYRA_TEST_FAIL", "startup"}});
    const auto status = program.wait_for_exit(kPatience);
    ASSERT_TRUE(status.has_value());
    EXPECT_NE(*status, 0);
    // Unlike the prefix test above, this looks for the message anywhere in standard error.
    EXPECT_NE(
        program.standard_error().find("error while running Tallyra: injected start-up failure"),
        std::string::npos)
        << describe(program);
    // The program has already exited, so no waiting is needed to see that it never mapped a
    // window.
    EXPECT_FALSE(x11.wait_for_map("Tallyra", 0ms).has_value());
}

// The page's requests are never answered, so it never asks to be shown: the
// fallback shows the window, and what shows is the background colour.
TEST(TestBuild, ShowsAPageThatNeverAsksAfterTheFallbackDelayInTheBackgroundColour) {
    UserFolders folders;
    X11Session x11;
    // The page is held so it never asks to be shown and only the fallback can show the window.
    Program program(TALLYRA_TEST_PROGRAM, folders, {{"TALLYRA_TEST_HOLD_PAGE", "1"}});
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(program);
    // Mapping must come no sooner than the fallback delay, at least 1.5 s after started() on the
    // same steady clock.
    EXPECT_GE(std::chrono::steady_clock::now() - program.started(), 1500ms);

    const Image first = x11.grab(*window); // the first frame
    // Zero differing pixels right at mapping and again half a second later, so neither a flash of
    // another colour nor late painting passes.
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
    // Recorded before the script runs, to show later that the refused set_position left the window
    // where it was.
    const Geometry before = x11.geometry(*window);

    const auto line = program.wait_for_line("tallyra-test ", kPatience);
    ASSERT_TRUE(line.has_value()) << describe(program);
    // The fixture prints one JSON object after the prefix; a malformed line makes json::parse
    // throw, which gtest reports as a failure of this test.
    const json result = json::parse(*line);
    EXPECT_EQ(result["hasBridge"], true);
    EXPECT_EQ(result["installerLanguage"], nullptr); // no installer ran on the test machine
    EXPECT_EQ(result["fitToMonitor"], nullptr);
    EXPECT_EQ(result["unknownCommand"], "unknown command: format_disk");
    EXPECT_EQ(result["title"], "Tallyra");
    EXPECT_EQ(result["scale"], 1);
    EXPECT_EQ(result["setPosition"], "window operation not granted to the page: set_position");
    // Only the beginning of this message is fixed; the rest is not checked.
    EXPECT_EQ(result["badSize"].get<std::string>().rfind("bad argument", 0), 0U);
    // The whole reply the host sent for a message with an unknown member, compared as one object
    // including its id.
    EXPECT_EQ(result["malformed"],
              (json{{"id", 4},
                    {"ok", false},
                    {"error", "malformed bridge message: unknown member \"x\""}}));
    EXPECT_EQ(result["withoutId"]["id"], nullptr);
    EXPECT_EQ(result["withoutId"]["ok"], false);
    // Both the resize event and the page's own inner size must report 800 × 720, the same size the
    // X geometry must show below.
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

    // A second marker line reports the page's origin after all the navigation attempts; any other
    // value means the view left the app's own scheme and host.
    EXPECT_EQ(program.wait_for_line("tallyra-test-origin ", kPatience), "tallyra://localhost")
        << "the page navigated away" << describe(program);
    // No close request is sent: the program is expected to end by itself once the fixture is done.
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
    // One marker line means the page loaded once; after the kill a second one must appear in the
    // accumulated output.
    ASSERT_TRUE(program.wait_for_lines("tallyra-test-loaded", 1, kPatience)) << describe(program);

    const auto page_processes = program.children("WebKitWebProces"); // names are cut at 15
    ASSERT_EQ(page_processes.size(), 1U) << describe(program);
    // SIGKILL gives the page process no chance to end cleanly, as in a real crash.
    kill(page_processes.front(), SIGKILL);
    EXPECT_TRUE(program.wait_for_lines("tallyra-test-loaded", 2, kPatience))
        << "the page did not come back" << describe(program);

    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

// The script tags carry the digest of the bytes the host serves: a script
// whose bytes changed on the way is refused, and the others still run.
TEST(TestBuild, AScriptWithOneChangedByteDoesNotRun) {
    // Each case names the file whose bytes are changed, empty for none, and what the page then
    // sees: a changed app.js leaves App undefined while Engine still loads, and the other way
    // round.
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"", "Engine object, App object"},
        {"/app.js", "Engine object, App undefined"},
        {"/engine.js", "Engine undefined, App object"},
    };
    for (const auto& [changed, seen] : cases) {
        // Fresh folders and a fresh program per case, so a refused script in one run cannot affect
        // the next.
        UserFolders folders;
        Program program(
            TALLYRA_TEST_PROGRAM, folders,
            {{"TALLYRA_TEST_CORRUPT_FILE", changed},
             {"TALLYRA_TEST_SCRIPT",
              script_file(
                  folders, "globals.js",
                  "addEventListener('load', () => {\n"
                  "  console.log(`tallyra-test Engine ${typeof Engine}, App ${typeof App}`);\n"
                  "  tallyraHost.window.call('close');\n"
                  "});\n")}});
        // The script logs the two types after load and then closes the window through the bridge,
        // so each run ends on its own.
        EXPECT_EQ(program.wait_for_line("tallyra-test ", kPatience), seen)
            << "changed " << changed << describe(program);
        EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
    }
}

TEST(TestBuild, LocalStorageSurvivesARestart) {
    UserFolders folders;
    // Random so that only a value written by this run can match on read-back.
    const std::string token = std::to_string(std::random_device{}());
    {
        // first has exited, as checked below, before second starts with the same folders;
        // otherwise the second start would only bring the first forward.
        Program first(
            TALLYRA_TEST_PROGRAM, folders,
            {{"TALLYRA_TEST_SCRIPT", script_file(folders, "store.js",
                                                 "localStorage.setItem('tl.hostTest', '" + token +
                                                     "');\nconsole.log('tallyra-test stored');\n"
                                                     "tallyraHost.window.call('close');\n")}});
        // The marker is logged after setItem, so the value was set before the program is told to
        // close.
        ASSERT_TRUE(first.wait_for_line("tallyra-test stored", kPatience)) << describe(first);
        ASSERT_EQ(first.wait_for_exit(kPatience), 0) << describe(first);
    }
    Program second(TALLYRA_TEST_PROGRAM, folders,
                   {{"TALLYRA_TEST_SCRIPT", script_file(folders, "read.js",
                                                        "console.log('tallyra-test ' + "
                                                        "localStorage.getItem('tl.hostTest'));\n"
                                                        "tallyraHost.window.call('close');\n")}});
    // A new process with the same folders must read the token back from local storage.
    EXPECT_EQ(second.wait_for_line("tallyra-test ", kPatience), token) << describe(second);
    EXPECT_EQ(second.wait_for_exit(kPatience), 0) << describe(second);
}

TEST(SingleInstance, ASecondStartBringsTheFirstWindowForwardAndEndsWithZero) {
    UserFolders folders;
    X11Session x11;
    Program first(TALLYRA_TEST_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "no window" << describe(first);
    // The page asks for the focus once it is shown, which raises the window:
    // cover it only after that, or the request would lift it over the cover.
    ASSERT_TRUE(eventually([&] { return x11.has_focus(*window); })) << describe(first);
    // The cover must take the focus and lie above the program's window before the second start, so
    // bringing it forward is visible.
    const auto cover = x11.cover_screen();
    ASSERT_TRUE(eventually([&] { return x11.has_focus(cover); }));
    ASSERT_FALSE(x11.is_above(*window, cover));

    // Same folders, so the second start reaches the first instance; it must exit with zero and
    // show no window of its own.
    Program second(TALLYRA_TEST_PROGRAM, folders);
    EXPECT_EQ(second.wait_for_exit(kPatience), 0) << describe(second);
    EXPECT_TRUE(eventually([&] { return x11.is_above(*window, cover); }))
        << "the first window did not come forward" << describe(first);
    EXPECT_TRUE(eventually([&] { return x11.has_focus(*window); }))
        << "the first window did not take the focus" << describe(first);
    // Half a second gives a second window time to appear if one were created.
    EXPECT_FALSE(x11.wait_for_map("Tallyra", 500ms).has_value()) << "a second window";
    // A zero timeout only checks that the first program is still running.
    EXPECT_FALSE(first.wait_for_exit(0ms).has_value()) << "the first one ended";

    x11.request_close(*window);
    EXPECT_EQ(first.wait_for_exit(kPatience), 0) << describe(first);
}

TEST(SingleInstance, AStartAfterACrashIsTheFirstAgain) {
    UserFolders folders;
    X11Session x11;
    {
        // Leaving this scope runs the destructor, which kills the still running program before it
        // can remove its socket.
        Program crashed(TALLYRA_PROGRAM, folders);
        ASSERT_TRUE(x11.wait_for_map("Tallyra", kPatience).has_value()) << describe(crashed);
    } // killed: its socket file stays behind
    // Confirms the precondition: the stale socket really is there, so the next start has to cope
    // with it.
    ASSERT_TRUE(std::filesystem::exists(folders.runtime() / "nl.orvo.tallyra/instance.socket"));
    Program next(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "the stale socket blocked the start" << describe(next);
    x11.request_close(*window);
    EXPECT_EQ(next.wait_for_exit(kPatience), 0) << describe(next);
}

TEST(ExitEvent, SettingItEndsTheProgramWithZero) {
    UserFolders folders;
    X11Session x11;
    Program program(TALLYRA_TEST_PROGRAM, folders);
    ASSERT_TRUE(x11.wait_for_map("Tallyra", kPatience).has_value()) << describe(program);
    // Both named threads must be running in the program before the event is set.
    const auto threads = program.thread_names();
    for (const std::string name : {"installer-exit", "window-state"}) {
        EXPECT_NE(std::find(threads.begin(), threads.end(), name), threads.end()) << name;
    }
    // The setter tool must succeed, and the program must then end with zero on its own.
    EXPECT_EQ(set_exit_event(folders), 0);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
    EXPECT_TRUE(std::filesystem::exists(placement_file(folders)))
        << "the placement is written on the way out";
}

TEST(ExitEvent, SetBeforeStartUpEndsTheProgramAtOnce) {
    UserFolders folders;
    X11Session x11;
    // Fills ProgramOptions: arguments {"--hold"} and an input pipe, so the tool keeps holding the
    // event until close_input.
    Program installer(TALLYRA_EXIT_EVENT_TOOL, folders, {}, {{"--hold"}, true});
    ASSERT_TRUE(eventually([&] {
        // The exit-event file in the runtime folder shows the tool has set the event.
        return std::filesystem::exists(folders.runtime() / "nl.orvo.tallyra/exit-event");
    })) << describe(installer);

    Program program(TALLYRA_PROGRAM, folders);
    // Started while the event is held, the program must end with zero at once and never map a
    // window.
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
    EXPECT_FALSE(x11.wait_for_map("Tallyra", 0ms).has_value()) << "the window was shown";

    // Once the tool's input closes and it ends, no holder remains, and a new start must show its
    // window normally.
    installer.close_input();
    EXPECT_EQ(installer.wait_for_exit(kPatience), 0) << describe(installer);
    Program later(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << "the event outlived its holders" << describe(later);
    x11.request_close(*window);
    EXPECT_EQ(later.wait_for_exit(kPatience), 0) << describe(later);
}

TEST(Placement, TheWindowReopensWhereItWasMoved) {
    UserFolders folders;
    X11Session x11;
    {
        Program program(TALLYRA_PROGRAM, folders);
        const auto window = x11.wait_for_map("Tallyra", kPatience);
        ASSERT_TRUE(window.has_value()) << describe(program);
        x11.move(*window, 40, 60);
        // The window's x reaching 40 shows the move took effect.
        ASSERT_TRUE(eventually([&] { return x11.geometry(*window).x == 40; }));
        // The writer stores the move within half a second.
        EXPECT_TRUE(eventually([&] {
            // The file must begin with the new x and y in exactly this form and order, with no
            // spaces.
            return read_text(placement_file(folders)).starts_with(R"({"x":40,"y":60,)");
        })) << read_text(placement_file(folders));
        x11.request_close(*window);
        ASSERT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
    }
    // Starts only after the first program exited, with the same folders, so it reads the file
    // written above.
    Program again(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << describe(again);
    const Geometry area = x11.geometry(*window);
    EXPECT_EQ(area.x, 40);
    EXPECT_EQ(area.y, 60);
    EXPECT_EQ(area.width, 700);
    EXPECT_EQ(area.height, 700);
    Image picture;
    EXPECT_TRUE(eventually([&] {
        picture = x11.grab(*window);
        // More than half the pixels must differ from the background, so a few stray pixels do not
        // count as a painted page.
        return picture.count_other_than(kBackground) > picture.pixels.size() / 2;
    })) << "the page did not paint";
    picture.save_ppm(std::filesystem::path(TALLYRA_SCREENSHOTS) / "restored.ppm");
    // Checked again after painting, when the page has had its chance to adjust the window.
    EXPECT_EQ(x11.geometry(*window).x, 40) << "the page's fit moved it";
    x11.request_close(*window);
    EXPECT_EQ(again.wait_for_exit(kPatience), 0) << describe(again);
}

TEST(Placement, TheWindowReopensCentredOnceItsMonitorIsGone) {
    UserFolders folders;
    X11Session x11;
    // The config folder is created first, since the file is written before the program has ever
    // run.
    std::filesystem::create_directories(placement_file(folders).parent_path());
    // A saved placement at x 3000, beyond the 1280-wide screen, whose monitor record does not
    // match the test screen.
    std::ofstream(placement_file(folders))
        << R"({"x":3000,"y":200,"width":800,"height":750,"maximized":false,)"
           R"("monitors":{"HDMI-2@1280,0 1920x1080":[800.0,750.0]},"v":2})";
    Program program(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << describe(program);
    const Geometry area = x11.geometry(*window);
    EXPECT_EQ(area.width, 800);
    EXPECT_EQ(area.height, 750);
    // The size comes from the file, the position is recentred: x = (1280 − 800) / 2 = 240 and y =
    // (1024 − 750) / 2 = 137.
    EXPECT_NEAR(area.x, (1280 - 800) / 2, 1);
    EXPECT_NEAR(area.y, (1024 - 750) / 2, 1);
    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
}

TEST(Placement, ACorruptFileOpensTheStandardWindowAndIsReplaced) {
    UserFolders folders;
    X11Session x11;
    std::filesystem::create_directories(placement_file(folders).parent_path());
    // A repeated x member and no closing brace: the file cannot be used.
    std::ofstream(placement_file(folders)) << R"({"x":1,"x":1,"y":2,"width":900,"height":900)";
    Program program(TALLYRA_PROGRAM, folders);
    const auto window = x11.wait_for_map("Tallyra", kPatience);
    ASSERT_TRUE(window.has_value()) << describe(program);
    const Geometry area = x11.geometry(*window);
    // The default width and a centred x, as if there were no file.
    EXPECT_EQ(area.width, 700);
    EXPECT_NEAR(area.x, (1280 - 700) / 2, 1);
    x11.request_close(*window);
    EXPECT_EQ(program.wait_for_exit(kPatience), 0) << describe(program);
    // After the exit the file has been rewritten and now ends the way the program writes it.
    EXPECT_TRUE(read_text(placement_file(folders)).ends_with(R"("v":2})"))
        << read_text(placement_file(folders));
}

} // namespace
} // namespace tallyra::testing
