#pragma once
// One running Tallyra per user: a second start hands over to the first.

#include "shell/shell.hpp"

namespace tallyra {

// Registers the guard with its hand-over callback; must come first.
void register_single_instance(Shell& shell);

} // namespace tallyra
