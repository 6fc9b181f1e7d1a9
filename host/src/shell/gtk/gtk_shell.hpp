#pragma once
// The shell's GTK 3 + WebKitGTK 4.1 backend.

#include "shell/shell.hpp"

#include <memory>

namespace tallyra::gtk {

std::unique_ptr<Shell> make_gtk_shell(ShellConfig config);

} // namespace tallyra::gtk
