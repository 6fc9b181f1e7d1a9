#pragma once
// The exit signal through which an installer ends the running program.

#include "shell/result.hpp"
#include "shell/shell.hpp"

namespace tallyra {

// Creates the signal and the thread that waits for it; an error is fatal.
Status setup_exit_signal(Shell& shell);

} // namespace tallyra
