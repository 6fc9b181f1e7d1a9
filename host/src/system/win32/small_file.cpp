/*
 * Writes small files so that readers see either the old content or the whole new text, and reads
 * them back only when they are plain disk files within a size limit. write_atomically writes the
 * text into a temporary file in the same folder, flushes it, closes it, and moves it over the
 * target with write-through. Every failure after the temporary is created deletes it and leaves
 * the target as it was. read_small_file opens the path without following a reparse point, refuses
 * anything that is not a plain disk file, and reads at most one byte past the limit.
 */
#include "system/small_file.hpp"

#include "system/win32/handle.hpp"

#include <string>
#include <system_error>

namespace tallyra::system {

namespace {

namespace fs = std::filesystem;
using win32::UniqueHandle;

// Other openers may read while the handle is open but not write, rename or delete. A failed open
// becomes an empty handle instead of INVALID_HANDLE_VALUE, so callers can test it with `!handle`.
UniqueHandle open_file(const fs::path& file, DWORD access, DWORD disposition, DWORD flags) {
    const HANDLE handle =
        CreateFileW(file.c_str(), access, FILE_SHARE_READ, nullptr, disposition, flags, nullptr);
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

// The whole text goes in one WriteFile call, and a short write counts as failure. The flush puts
// the bytes on disk before the caller renames the file into place.
bool write_all(HANDLE file, std::string_view text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file);
}

// Beside the file, unique to this writer.
fs::path temporary_beside(const fs::path& file) {
    // For C:\a\window.json in process 4120, thread 77, this gives C:\a\window.json.4120-77.new.
    // Using the same folder keeps the move a rename on one volume.
    fs::path temporary = file;
    temporary += L".";
    temporary += std::to_wstring(GetCurrentProcessId());
    temporary += L"-";
    temporary += std::to_wstring(GetCurrentThreadId());
    temporary += L".new";
    return temporary;
}

// Moves over the file, or over an empty folder in its place (a link is
// replaced, not followed).
bool move_over(const fs::path& from, const fs::path& to) {
    constexpr DWORD kFlags = MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH;
    if (MoveFileExW(from.c_str(), to.c_str(), kFlags)) {
        return true;
    }
    // The chain short-circuits, so RemoveDirectoryW runs only for a real folder, and the second
    // move runs only if that removal succeeded.
    const DWORD attributes = GetFileAttributesW(to.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 &&
           (attributes & FILE_ATTRIBUTE_REPARSE_POINT) == 0 && RemoveDirectoryW(to.c_str()) &&
           MoveFileExW(from.c_str(), to.c_str(), kFlags);
}

} // namespace

bool write_atomically(const fs::path& file, std::string_view text) {
    std::error_code ignored;
    // Errors are ignored here: if the folder is still missing, opening the temporary fails and
    // false is returned.
    fs::create_directories(file.parent_path(), ignored);
    const fs::path temporary = temporary_beside(file);
    {
        // The inner scope closes the handle before the move, because a file held open without
        // delete sharing cannot be renamed.
        const UniqueHandle out =
            open_file(temporary, GENERIC_WRITE, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL);
        if (!out) {
            return false;
        }
        if (!write_all(out.get(), text)) {
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!move_over(temporary, file)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> read_small_file(const fs::path& file, std::size_t limit) {
    // The link itself is opened, and refused below; a pipe or device is not
    // a disk file and is refused before any read could block.
    const UniqueHandle in = open_file(file, GENERIC_READ, OPEN_EXISTING,
                                      FILE_FLAG_OPEN_REPARSE_POINT | FILE_FLAG_BACKUP_SEMANTICS);
    // Backup semantics let CreateFileW open a folder, which is then refused by its attribute
    // instead of by a failed open.
    BY_HANDLE_FILE_INFORMATION information{};
    if (!in || GetFileType(in.get()) != FILE_TYPE_DISK ||
        !GetFileInformationByHandle(in.get(), &information) ||
        (information.dwFileAttributes &
         (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_REPARSE_POINT)) != 0) {
        return std::nullopt;
    }
    // There is one byte of room past the limit. With limit 4, a 4-byte file reads 4 and then 0
    // bytes and is kept, while a 5-byte file fills all 5 and is refused below.
    std::string text(limit + 1, '\0');
    std::size_t length = 0;
    while (length < text.size()) {
        DWORD read = 0;
        if (!ReadFile(in.get(), text.data() + length, static_cast<DWORD>(text.size() - length),
                      &read, nullptr)) {
            return std::nullopt;
        }
        // A zero-byte read is end of file. Partial reads just loop for the rest.
        if (read == 0) {
            break;
        }
        length += read;
    }
    if (length > limit) {
        return std::nullopt; // grew while being read
    }
    text.resize(length);
    return text;
}

} // namespace tallyra::system
