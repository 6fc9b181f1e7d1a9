#pragma once
// Saving a text through the desktop's save dialog.

#include "shell/shell.hpp"

#include <string>
#include <windows.h>

namespace tallyra::win32 {

// Asks over `owner` where to save `text` (`suggested_name` filled in) and
// writes it there as UTF-8. The dialog runs its own message loop, so the
// window keeps painting. `test_answer` (test builds only) is a path taken at
// once, or "cancel".
Shell::SaveOutcome save_text_file(HWND owner, const std::string& text,
                                  const std::string& suggested_name,
                                  const std::string& test_answer);

} // namespace tallyra::win32
