// The installer, silent, in a wine prefix of the tests' own: what it installs
// and registers, the language value, an upgrade, and the uninstaller — each
// asking a running Tallyra (here: a held exit event) to end first.

#include "process.hpp"
#include "system/win32/kernel_names.hpp"
#include "system/win32/registry.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <optional>
#include <shlobj.h>
#include <string>

namespace tallyra::win32 {
namespace {

namespace fs = std::filesystem;
using testing::kPatience;
using testing::Process;

constexpr const wchar_t* kUninstallKey =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\Tallyra";

fs::path known_folder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    SHGetKnownFolderPath(id, 0, nullptr, &path);
    fs::path folder(path != nullptr ? path : L"");
    CoTaskMemFree(path);
    return folder;
}

std::wstring uninstall_text(const wchar_t* name) {
    std::wstring text(1024, L'\0');
    DWORD size = static_cast<DWORD>(text.size() * sizeof(wchar_t));
    if (RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, name, RRF_RT_REG_SZ, nullptr, text.data(),
                     &size) != ERROR_SUCCESS) {
        return {};
    }
    text.resize(size / sizeof(wchar_t) - 1);
    return text;
}

bool uninstall_entry_exists() {
    HKEY key = nullptr;
    if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, kUninstallKey, 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    RegCloseKey(key);
    return true;
}

// Runs the installer silently while a "running Tallyra" holds the exit
// event; whether the installer set it.
bool install(const std::wstring& language) {
    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, kExitEventName));
    Process setup(TALLYRA_INSTALLER, L"/S /LANG=" + language);
    EXPECT_EQ(setup.wait(kPatience), 0u);
    return WaitForSingleObject(event.get(), 0) == WAIT_OBJECT_0;
}

TEST(Installer, InstallsUpgradesAndUninstallsSilently) {
    const fs::path folder = known_folder(FOLDERID_ProgramFiles) / "Tallyra";
    const fs::path shortcut = known_folder(FOLDERID_CommonPrograms) / "Tallyra.lnk";

    EXPECT_TRUE(install(L"nl")) << "the exit event was not set before installing";
    for (const char* file :
         {"tallyra.exe", "tallyra-exit-event.exe", "WebView2Loader.dll", "uninstall.exe"}) {
        EXPECT_TRUE(fs::exists(folder / file)) << file;
    }
    EXPECT_TRUE(fs::exists(shortcut));
    EXPECT_EQ(read_short_text(HKEY_LOCAL_MACHINE, kInstallerKey, kLanguageValue), "nl");
    EXPECT_EQ(uninstall_text(L"DisplayName"), L"Tallyra");
    EXPECT_EQ(uninstall_text(L"DisplayVersion"), TALLYRA_VERSION);
    EXPECT_EQ(uninstall_text(L"Publisher"), L"ORVO");
    EXPECT_EQ(uninstall_text(L"DisplayIcon"), (folder / "tallyra.exe").wstring() + L",0");
    DWORD size = 0;
    DWORD bytes = sizeof(size);
    EXPECT_EQ(RegGetValueW(HKEY_LOCAL_MACHINE, kUninstallKey, L"EstimatedSize", RRF_RT_REG_DWORD,
                           nullptr, &size, &bytes),
              ERROR_SUCCESS);
    EXPECT_GT(size, 0u);

    EXPECT_TRUE(install(L"en")) << "the exit event was not set before upgrading";
    EXPECT_EQ(read_short_text(HKEY_LOCAL_MACHINE, kInstallerKey, kLanguageValue), "en");

    // The uninstaller copies itself aside and runs from there: its work is
    // done when its registration is gone.
    const UniqueHandle event(CreateEventW(nullptr, TRUE, FALSE, kExitEventName));
    Process uninstall((folder / "uninstall.exe").wstring(), L"/S");
    EXPECT_EQ(uninstall.wait(kPatience), 0u);
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    while (uninstall_entry_exists() && GetTickCount64() < deadline) {
        Sleep(50);
    }
    EXPECT_FALSE(uninstall_entry_exists());
    EXPECT_EQ(WaitForSingleObject(event.get(), 0), WAIT_OBJECT_0)
        << "the exit event was not set before uninstalling";
    EXPECT_FALSE(fs::exists(folder / "tallyra.exe"));
    EXPECT_FALSE(fs::exists(shortcut));
    EXPECT_EQ(read_short_text(HKEY_LOCAL_MACHINE, kInstallerKey, kLanguageValue), std::nullopt);
}

} // namespace
} // namespace tallyra::win32
