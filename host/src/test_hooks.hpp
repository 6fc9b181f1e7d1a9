#pragma once
// The test build's knobs, read from TALLYRA_TEST_* environment variables and
// its one option. Only the test build of the program (tallyra-test-build)
// compiles this in; the shipped program has no options of its own.

#include "shell/config.hpp"
#include "shell/gtk/gtk_shell.hpp"

#include <memory>
#include <span>
#include <string_view>

namespace tallyra::test_hooks {

// TALLYRA_TEST_SCRIPT=FILE        inject FILE after the bridge script
// TALLYRA_TEST_HOLD_PAGE=1        never answer a page request (the page never asks to be shown)
// TALLYRA_TEST_DELAY_PAGE=MS      answer page requests only MS milliseconds after start
// TALLYRA_TEST_CORRUPT_FILE=PATH  serve the page file PATH with one byte changed
// TALLYRA_TEST_SAVE_AS=PATH       the save dialog, once shown, takes PATH as if typed
//                                 ("cancel": presses Cancel)
// TALLYRA_TEST_TIMELINE=1         print "tallyra-timeline MS MOMENT" on standard error at
//                                 each step of start-up (MS: the monotonic clock)
// console messages always go to standard output; GTK used off the event-loop
// thread aborts the program
ShellConfig apply(ShellConfig config);

// --automation                    WebKitWebDriver may drive the program
std::unique_ptr<Shell> make_shell(std::span<char* const> arguments);

// A start-up moment on the timeline, when TALLYRA_TEST_TIMELINE=1.
void mark(std::string_view moment);

// TALLYRA_TEST_FAIL=startup  the start-up hook fails
bool fail_startup();

} // namespace tallyra::test_hooks
