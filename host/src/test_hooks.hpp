#pragma once
// The test build's knobs, read from TALLYRA_TEST_* environment variables.
// Only the test build of the program (tallyra-test-build) compiles this in;
// the shipped program has no options of its own.

#include "shell/config.hpp"

namespace tallyra::test_hooks {

// TALLYRA_TEST_SCRIPT=FILE   inject FILE after the bridge script
// TALLYRA_TEST_HOLD_PAGE=1   never answer a page request (the page never asks to be shown)
// console messages always go to standard output; GTK used off the event-loop
// thread aborts the program
ShellConfig apply(ShellConfig config);

// TALLYRA_TEST_FAIL=startup  the start-up hook fails
bool fail_startup();

} // namespace tallyra::test_hooks
