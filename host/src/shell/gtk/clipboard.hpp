#pragma once
// The desktop clipboard's text, read as GTK reads text and in the older
// catch-all X target besides, so that paste works whatever text form the
// clipboard's owner offers.

#include "shell/shell.hpp"

namespace tallyra::gtk {

// Asks the owner of the clipboard for its text: text/plain;charset=utf-8,
// UTF8_STRING, COMPOUND_TEXT, STRING or text/plain, as GTK does, then TEXT.
// Never blocks: `done` runs on the event loop once the owner has answered,
// with none when it offers no text. Event-loop thread only.
void read_clipboard_text(Shell::ClipboardText done);

} // namespace tallyra::gtk
