/*
 * Turns TALLYRA_TEST_* environment variables and the one command-line option into test settings on
 * the shell configuration, and prints start-up timeline marks. make_shell starts from host_config,
 * passes it through apply, and builds the GTK shell, adding an automation seam for --automation.
 * The timeline switch is read once and cached, so mark and apply agree for the whole run.
 */
#include "test_hooks.hpp"

#include "app/config.hpp"
#include "shell/gtk/automation.hpp"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

namespace tallyra::test_hooks {

namespace {

// A missing variable reads as empty, so an unset variable simply fails each comparison below.
std::string_view variable(const char* name) {
    const char* value =
        std::getenv(name); // NOLINT(concurrency-mt-unsafe): read before threads start
    return value != nullptr ? value : "";
}

// from_chars leaves value at 0 when the text does not start with a number or the number overflows
// int, and negatives are clamped. So "250" gives 250, "250ms" still gives 250, and "abc", "" or
// "-30" give 0.
int milliseconds(std::string_view text) {
    int value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return std::max(value, 0);
}

bool timeline_on() {
    static const bool on = variable("TALLYRA_TEST_TIMELINE") == "1";
    return on;
}

} // namespace

void mark(std::string_view moment) {
    if (!timeline_on()) {
        return;
    }
    // steady_clock's epoch is unspecified, so the printed milliseconds mean something only as
    // differences between marks of one run.
    const auto now = std::chrono::duration<double, std::milli>(
        std::chrono::steady_clock::now().time_since_epoch());
    // Unbuffered, so the benchmark reads each moment as it happens.
    (void)std::fprintf(stderr, "tallyra-timeline %.2f %.*s\n", now.count(),
                       static_cast<int>(moment.size()), moment.data());
}

ShellConfig apply(ShellConfig config) {
    // The whole script file becomes one string, appended after any extra scripts the configuration
    // already holds.
    if (const auto path = variable("TALLYRA_TEST_SCRIPT"); !path.empty()) {
        std::ifstream file{std::string(path)};
        if (!file) {
            throw std::runtime_error("cannot read the test script " + std::string(path));
        }
        config.test.extra_user_scripts.emplace_back(std::istreambuf_iterator<char>(file),
                                                    std::istreambuf_iterator<char>());
    }
    // These fields are assigned even when the variables are unset, so an unset variable replaces
    // whatever host_config gave with false, zero or empty.
    config.test.hold_page_requests = variable("TALLYRA_TEST_HOLD_PAGE") == "1";
    config.test.page_delay =
        std::chrono::milliseconds(milliseconds(variable("TALLYRA_TEST_DELAY_PAGE")));
    config.test.corrupt_page_file = variable("TALLYRA_TEST_CORRUPT_FILE");
    config.test.save_dialog_answer = variable("TALLYRA_TEST_SAVE_AS");
    config.test.console_to_stdout = true;
    config.test.check_loop_thread = true;
    if (timeline_on()) {
        config.test.timeline = mark;
    }
    return config;
}

std::unique_ptr<Shell> make_shell(std::span<char* const> arguments) {
    ShellConfig config = apply(host_config());
    gtk::TestSeams seams;
    // Any other argument stops start-up with an exception. Repeating --automation just sets the
    // same seam again.
    for (const std::string_view argument : arguments) {
        if (argument != "--automation") {
            throw std::runtime_error("unknown option " + std::string(argument));
        }
        // The lambda copies config here, before the move below hands it to the shell, so
        // allow_automation later still has a full configuration.
        seams.automation = [config](WebKitWebContext* context, WebKitWebView* view) {
            gtk::allow_automation(context, view, config);
        };
    }
    return gtk::make_gtk_shell(std::move(config), std::move(seams));
}

bool fail_startup() {
    return variable("TALLYRA_TEST_FAIL") == "startup";
}

} // namespace tallyra::test_hooks
