#pragma once
// The desktop's save dialog for one text file: the person picks the file, the
// host writes the text into it, and the page hears only how it ended.

#include "shell/shell.hpp"

#include <cstdint>
#include <string>

namespace tallyra::gtk {

// Shows a modal save dialog over the toplevel whose native handle is
// `parent_handle` (none when no toplevel has it), with `suggested_name`
// filled in, and returns at once. Once the person has chosen (replacing an
// existing file only after the dialog's own question), the text is written
// there whole or not at all, and `done` runs on the event loop: saved,
// cancelled (also when the dialog is closed) or failed. `test_answer`, set
// only by the test build, answers the dialog as soon as it shows: a path is
// chosen as if typed, "cancel" presses Cancel. Event-loop thread only.
void save_text_file(std::uintptr_t parent_handle, std::string text,
                    const std::string& suggested_name, const std::string& test_answer,
                    Shell::SaveDone done);

} // namespace tallyra::gtk
