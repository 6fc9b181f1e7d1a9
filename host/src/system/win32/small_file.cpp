#include "system/win32/small_file.hpp"

#include "system/win32/handle.hpp"

#include <system_error>

namespace tallyra::win32 {

namespace {

UniqueHandle open_file(const std::filesystem::path& file, DWORD access, DWORD disposition) {
    const HANDLE handle = CreateFileW(file.c_str(), access, FILE_SHARE_READ, nullptr, disposition,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    return UniqueHandle(handle == INVALID_HANDLE_VALUE ? nullptr : handle);
}

bool write_all(HANDLE file, std::string_view text) {
    DWORD written = 0;
    return WriteFile(file, text.data(), static_cast<DWORD>(text.size()), &written, nullptr) &&
           written == text.size() && FlushFileBuffers(file);
}

} // namespace

bool write_atomically(const std::filesystem::path& file, std::string_view text) {
    std::error_code error;
    std::filesystem::create_directories(file.parent_path(), error);
    std::filesystem::path temporary = file;
    temporary += L".new";
    {
        const UniqueHandle out = open_file(temporary, GENERIC_WRITE, CREATE_ALWAYS);
        if (!out || !write_all(out.get(), text)) {
            DeleteFileW(temporary.c_str());
            return false;
        }
    }
    if (!MoveFileExW(temporary.c_str(), file.c_str(),
                     MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH)) {
        DeleteFileW(temporary.c_str());
        return false;
    }
    return true;
}

std::optional<std::string> read_small_file(const std::filesystem::path& file, std::size_t limit) {
    const UniqueHandle in = open_file(file, GENERIC_READ, OPEN_EXISTING);
    LARGE_INTEGER size{};
    if (!in || !GetFileSizeEx(in.get(), &size) || size.QuadPart < 0 ||
        static_cast<unsigned long long>(size.QuadPart) > limit) {
        return std::nullopt;
    }
    std::string text(static_cast<std::size_t>(size.QuadPart), '\0');
    DWORD read = 0;
    if (!text.empty() &&
        (!ReadFile(in.get(), text.data(), static_cast<DWORD>(text.size()), &read, nullptr) ||
         read != text.size())) {
        return std::nullopt;
    }
    return text;
}

} // namespace tallyra::win32
