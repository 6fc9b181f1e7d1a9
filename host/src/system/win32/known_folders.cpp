/*
 * Asks the shell for the user's roaming and local application-data folders; none when the shell
 * cannot resolve them.
 */
#include "system/win32/known_folders.hpp"

#include <shlobj.h>
#include <windows.h>

namespace tallyra::win32 {

namespace {

std::optional<std::filesystem::path> known_folder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    const HRESULT result = SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path);
    std::optional<std::filesystem::path> folder;
    if (SUCCEEDED(result)) {
        // The path is copied into the optional before the shell's buffer is freed below.
        folder.emplace(path);
    }
    CoTaskMemFree(path); // also after a failure
    return folder;
}

} // namespace

std::optional<std::filesystem::path> roaming_app_data() {
    return known_folder(FOLDERID_RoamingAppData);
}

std::optional<std::filesystem::path> local_app_data() {
    return known_folder(FOLDERID_LocalAppData);
}

} // namespace tallyra::win32
