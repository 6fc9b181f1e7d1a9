/*
 * read_clipboard_text moves the callback into a heap Request and hands its ownership to GTK as
 * callback data. If GTK's own text request yields nothing, on_text passes the same Request on to a
 * TEXT request, and on_text_target decodes what comes back. Either path ends in finish(), which
 * takes the Request back and runs the callback once.
 */
#include "shell/gtk/clipboard.hpp"

#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/guard.hpp"

#include <memory>
#include <optional>
#include <string>
#include <utility>

namespace tallyra::gtk {

namespace {

struct Request {
    Shell::ClipboardText done;
};

void finish(Request* request, std::optional<std::string> text) {
    // Retaking ownership here frees the Request after done has run, on whichever path led here.
    const std::unique_ptr<Request> owned(request);
    guarded(
        "answering a clipboard read", [&] { owned->done(std::move(text)); }, [] {});
}

// Bytes typed TEXT name no encoding that GTK decodes (owners that answer a
// TEXT request properly type their answer STRING, COMPOUND_TEXT or
// UTF8_STRING). Valid UTF-8 is taken as it is, anything else as Latin-1, the
// encoding of STRING.
std::optional<std::string> untyped_text(const guchar* data, gint length) {
    const auto* bytes = reinterpret_cast<const gchar*>(data);
    // A length of zero or below gives empty text rather than none.
    if (length <= 0) {
        return std::string();
    }
    if (g_utf8_validate(bytes, length, nullptr) != FALSE) {
        return std::string(bytes, static_cast<std::size_t>(length));
    }
    // Latin-1 turns each byte into one character. For example, the byte 0xE9 becomes the two UTF-8
    // bytes 0xC3 0xA9.
    gsize written = 0;
    const GCharPtr converted(
        g_convert(bytes, length, "UTF-8", "ISO-8859-1", nullptr, &written, nullptr));
    if (!converted) {
        return std::nullopt;
    }
    return std::string(converted.get(), written);
}

void on_text_target(GtkClipboard* /*clipboard*/, GtkSelectionData* selection, gpointer data) {
    std::optional<std::string> text;
    guarded(
        "reading the clipboard's TEXT",
        [&] {
            // The decoded copy is newly allocated, so GCharPtr frees it.
            const GCharPtr decoded(
                reinterpret_cast<gchar*>(gtk_selection_data_get_text(selection)));
            if (decoded) {
                text = decoded.get();
            } else if (gtk_selection_data_get_data_type(selection) ==
                       gdk_atom_intern_static_string("TEXT")) {
                text = untyped_text(gtk_selection_data_get_data(selection),
                                    gtk_selection_data_get_length(selection));
            }
        },
        [] {});
    finish(static_cast<Request*>(data), std::move(text));
}

void on_text(GtkClipboard* clipboard, const gchar* text, gpointer data) {
    if (text != nullptr) {
        finish(static_cast<Request*>(data), std::string(text));
        return;
    }
    // The same Request goes on as data, so ownership moves to on_text_target.
    gtk_clipboard_request_contents(clipboard, gdk_atom_intern_static_string("TEXT"), on_text_target,
                                   data);
}

} // namespace

void read_clipboard_text(Shell::ClipboardText done) {
    // Released to GTK until finish() takes it back.
    auto request = std::make_unique<Request>(Request{std::move(done)});
    gtk_clipboard_request_text(gtk_clipboard_get(GDK_SELECTION_CLIPBOARD), on_text,
                               request.release());
}

} // namespace tallyra::gtk
