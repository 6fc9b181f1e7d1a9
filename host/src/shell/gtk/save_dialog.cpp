/*
 * Shows a modal GTK save dialog for a block of text and reports saved, failed or cancelled through
 * a callback. The text, the test answer and the callback live in a Request attached to the dialog
 * under kRequestKey, which GObject frees when the dialog is destroyed; on_response reads it,
 * writes the file on accept, destroys the dialog and then calls the callback. The parent is found
 * by matching the given handle against each toplevel's X11 window id. When a test answer is given,
 * an idle callback fills in the chooser and responds as a person would.
 */
#include "shell/gtk/save_dialog.hpp"

#include "shell/gtk/compat.hpp"
#include "shell/gtk/gobject_ptr.hpp"
#include "shell/gtk/guard.hpp"

#include <iostream>
#include <memory>
#include <utility>

namespace tallyra::gtk {

namespace {

constexpr const char* kRequestKey = "tallyra-save-request";
// The dialog's buttons in the desktop's language, from GTK's own catalogue.
constexpr const char* kToolkitDomain = "gtk30";

struct Request {
    std::string text;
    std::string test_answer;
    Shell::SaveDone done;
};

void forget_request(gpointer request) {
    // A dialog destroyed unanswered (the program ending) leaves the page's
    // call to the bridge, which answers every call it drops.
    delete static_cast<Request*>(request);
}

// A zero handle, or one that matches no toplevel, gives a dialog without a parent.
GtkWindow* toplevel_with_handle(std::uintptr_t handle) {
    if (handle == 0) {
        return nullptr;
    }
    GList* toplevels = gtk_window_list_toplevels();
    GtkWindow* found = nullptr;
    // Stops at the first match; only the list is freed afterwards, not the windows it names.
    for (GList* item = toplevels; item != nullptr && found == nullptr; item = item->next) {
        auto* window = GTK_WINDOW(item->data);
        GdkWindow* native = gtk_widget_get_window(GTK_WIDGET(window));
        if (native != nullptr && x11_window_id(native) == handle) {
            found = window;
        }
    }
    g_list_free(toplevels);
    return found;
}

// g_file_set_contents writes a file beside the chosen one and renames it
// over, so a failure never leaves half a file where the person looks.
Shell::SaveOutcome write_file(const char* path, const std::string& text) {
    GError* error = nullptr;
    if (g_file_set_contents(path, text.data(), static_cast<gssize>(text.size()), &error) != FALSE) {
        return Shell::SaveOutcome::saved;
    }
    // The message falls back to "unknown" when GLib set no error.
    std::cerr << "tallyra: saving a file failed: " << (error ? error->message : "unknown")
              << std::endl;
    g_clear_error(&error);
    return Shell::SaveOutcome::failed;
}

void on_response(GtkDialog* dialog, gint response, gpointer /*data*/) {
    auto* request = static_cast<Request*>(g_object_get_data(G_OBJECT(dialog), kRequestKey));
    if (request == nullptr) {
        return;
    }
    // Any response other than accept, closing the dialog included, counts as cancelled.
    auto outcome = Shell::SaveOutcome::cancelled;
    guarded(
        "answering the save dialog",
        [&] {
            if (response == GTK_RESPONSE_ACCEPT) {
                const GCharPtr path(gtk_file_chooser_get_filename(GTK_FILE_CHOOSER(dialog)));
                // A chooser that returns no filename counts as a failed save.
                outcome = path ? write_file(path.get(), request->text) : Shell::SaveOutcome::failed;
            }
            // The callback is moved out first because destroying the dialog frees the request that
            // holds it.
            const Shell::SaveDone done = std::move(request->done);
            // Frees the request; the dialog goes before the page hears.
            gtk_widget_destroy(GTK_WIDGET(dialog));
            done(outcome);
        },
        [] {});
}

// The test build's answer, given once the dialog is on screen.
gboolean answer_for_test(gpointer data) {
    auto* dialog = static_cast<GtkDialog*>(data);
    guarded(
        "answering the save dialog for a test",
        [&] {
            auto* request = static_cast<Request*>(g_object_get_data(G_OBJECT(dialog), kRequestKey));
            if (request == nullptr) {
                return;
            }
            // The answer is either the word cancel or a full path, which is split into folder and
            // name.
            if (request->test_answer == "cancel") {
                gtk_dialog_response(dialog, GTK_RESPONSE_CANCEL);
                return;
            }
            const GCharPtr folder(g_path_get_dirname(request->test_answer.c_str()));
            const GCharPtr name(g_path_get_basename(request->test_answer.c_str()));
            gtk_file_chooser_set_current_folder(GTK_FILE_CHOOSER(dialog), folder.get());
            gtk_file_chooser_set_current_name(GTK_FILE_CHOOSER(dialog), name.get());
            gtk_dialog_response(dialog, GTK_RESPONSE_ACCEPT);
        },
        [] {});
    // Drops the reference taken when this callback was queued, which kept the dialog alive until
    // it ran.
    g_object_unref(dialog);
    return G_SOURCE_REMOVE;
}

} // namespace

void save_text_file(std::uintptr_t parent_handle, std::string text,
                    const std::string& suggested_name, const std::string& test_answer,
                    Shell::SaveDone done) {
    GtkWindow* parent = toplevel_with_handle(parent_handle);
    GtkWidget* dialog = gtk_file_chooser_dialog_new(
        parent != nullptr ? gtk_window_get_title(parent) : nullptr, parent,
        GTK_FILE_CHOOSER_ACTION_SAVE, g_dgettext(kToolkitDomain, "_Cancel"), GTK_RESPONSE_CANCEL,
        g_dgettext(kToolkitDomain, "_Save"), GTK_RESPONSE_ACCEPT, nullptr);
    auto* chooser = GTK_FILE_CHOOSER(dialog);
    // The chooser asks before overwriting and offers only local files, since the text is written
    // with g_file_set_contents.
    gtk_file_chooser_set_do_overwrite_confirmation(chooser, TRUE);
    gtk_file_chooser_set_local_only(chooser, TRUE);
    gtk_file_chooser_set_current_name(chooser, suggested_name.c_str());
    gtk_dialog_set_default_response(GTK_DIALOG(dialog), GTK_RESPONSE_ACCEPT);
    gtk_window_set_modal(GTK_WINDOW(dialog), TRUE);
    gtk_window_set_destroy_with_parent(GTK_WINDOW(dialog), TRUE);
    auto* request = new Request{std::move(text), test_answer, std::move(done)};
    g_object_set_data_full(G_OBJECT(dialog), kRequestKey, request, forget_request);
    g_signal_connect(dialog, "response", G_CALLBACK(on_response), nullptr);
    gtk_widget_show(dialog);
    if (!test_answer.empty()) {
        // Queued on idle so the dialog is on screen before the test answers it.
        g_idle_add(answer_for_test, g_object_ref(dialog));
    }
}

} // namespace tallyra::gtk
