/*
 * Saves text to a file: save_text_file takes the path from the test answer or, when there is none,
 * from the common save dialog through ask_where, then writes the bytes with write and reports
 * saved, cancelled or failed.
 */
#include "shell/win32/save_dialog.hpp"

#include "shell/win32/wide_text.hpp"

#include <array>
#include <commdlg.h>
#include <filesystem>
#include <fstream>

namespace tallyra::win32 {

namespace {

std::optional<std::filesystem::path> ask_where(HWND owner, const std::string& suggested_name) {
    std::array<wchar_t, 4096> file{};
    const std::wstring suggested = to_wide(suggested_name);
    // Copies at most 4095 characters so the buffer stays zero-terminated; a longer suggested name
    // is cut.
    suggested.copy(file.data(), file.size() - 1);
    OPENFILENAMEW dialog{};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = owner;
    dialog.lpstrFile = file.data();
    dialog.nMaxFile = static_cast<DWORD>(file.size());
    dialog.Flags = OFN_OVERWRITEPROMPT | OFN_PATHMUSTEXIST | OFN_NOCHANGEDIR | OFN_EXPLORER;
    if (GetSaveFileNameW(&dialog) == FALSE) {
        return std::nullopt;
    }
    return std::filesystem::path(file.data());
}

bool write(const std::filesystem::path& path, const std::string& text) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(text.data(), static_cast<std::streamsize>(text.size()));
    out.close();
    // close flushes before the check, so failing to open, write or flush all read as failed.
    return !out.fail();
}

} // namespace

Shell::SaveOutcome save_text_file(HWND owner, const std::string& text,
                                  const std::string& suggested_name,
                                  const std::string& test_answer) {
    if (test_answer == "cancel") {
        return Shell::SaveOutcome::cancelled;
    }
    const auto where = test_answer.empty()
                           ? ask_where(owner, suggested_name)
                           : std::optional(std::filesystem::path(to_wide(test_answer)));
    if (!where) {
        // With no path, an extended error of 0 means the user closed the dialog, anything else
        // that the dialog failed.
        return CommDlgExtendedError() == 0 ? Shell::SaveOutcome::cancelled
                                           : Shell::SaveOutcome::failed;
    }
    return write(*where, text) ? Shell::SaveOutcome::saved : Shell::SaveOutcome::failed;
}

} // namespace tallyra::win32
