#pragma once
// The desktop's light or dark setting for applications (Personalization).

#include "shell/types.hpp"

namespace tallyra::win32 {

// Dark unless the user chose light apps; dark when the value is missing.
Theme desktop_theme();

} // namespace tallyra::win32
