// The Windows program as a whole: what its executable carries, its start
// without a WebView2 runtime (wine has none), and — with the test build's
// window standing in for the web view — a second start and the exit event.

#include "process.hpp"
#include "system/win32/known_folders.hpp"

#include <filesystem>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace tallyra::win32 {
namespace {

using testing::beside_this_program;
using testing::kPatience;
using testing::Process;

// The main window of the program, once it is visible.
HWND visible_main_window() {
    // Polls every 20 ms by window class, because the window may exist for some time before it
    // becomes visible.
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    for (;;) {
        const HWND window = FindWindowW(L"nl.orvo.tallyra.window", nullptr);
        if (window != nullptr && IsWindowVisible(window)) {
            return window;
        }
        if (GetTickCount64() > deadline) {
            return nullptr;
        }
        Sleep(20);
    }
}

// Polls `condition` every 20 ms until it holds or the patience runs out.
bool becomes(HWND window, bool (*condition)(HWND)) {
    const ULONGLONG deadline = GetTickCount64() + kPatience;
    while (!condition(window)) {
        if (GetTickCount64() > deadline) {
            return false;
        }
        Sleep(20);
    }
    return true;
}

// The value of a version string of `file`, e.g. "ProductName".
std::wstring version_string(const std::wstring& file, const std::wstring& name) {
    DWORD ignored = 0;
    // When the size query fails, it returns 0, the vector stays empty, and the function returns an
    // empty string.
    std::vector<char> data(GetFileVersionInfoSizeW(file.c_str(), &ignored));
    if (data.empty() ||
        !GetFileVersionInfoW(file.c_str(), 0, static_cast<DWORD>(data.size()), data.data())) {
        return {};
    }
    wchar_t* value = nullptr;
    UINT length = 0;
    // Only the one string table named in this path is searched.
    const std::wstring path = L"\\StringFileInfo\\040904B0\\" + name;
    if (!VerQueryValueW(data.data(), path.c_str(), reinterpret_cast<void**>(&value), &length)) {
        return {};
    }
    // `length` counts the terminating null, which is dropped here.
    return {value, length > 0 ? length - 1 : 0};
}

TEST(Program, IsAGuiProgramWithIconVersionAndManifest) {
    const std::wstring file = beside_this_program(L"tallyra.exe");
    // Loaded as data only, so none of the program's code runs. The image is mapped so its headers
    // can be read.
    const HMODULE image = LoadLibraryExW(file.c_str(), nullptr,
                                         LOAD_LIBRARY_AS_DATAFILE | LOAD_LIBRARY_AS_IMAGE_RESOURCE);
    ASSERT_NE(image, nullptr);
    // A handle from a data-file load carries marker bits in its low two bits. Clearing them gives
    // the address where the headers begin.
    const auto* dos = reinterpret_cast<const IMAGE_DOS_HEADER*>(reinterpret_cast<ULONG_PTR>(image) &
                                                                ~static_cast<ULONG_PTR>(3));
    const auto* nt = reinterpret_cast<const IMAGE_NT_HEADERS*>(reinterpret_cast<const char*>(dos) +
                                                               dos->e_lfanew);
    EXPECT_EQ(nt->OptionalHeader.Subsystem, IMAGE_SUBSYSTEM_WINDOWS_GUI);

    // Icon group 1 must exist and load at 16 by 16.
    EXPECT_NE(FindResourceW(image, MAKEINTRESOURCEW(1), RT_GROUP_ICON), nullptr);
    const HICON small_icon = static_cast<HICON>(
        LoadImageW(image, MAKEINTRESOURCEW(1), IMAGE_ICON, 16, 16, LR_DEFAULTCOLOR));
    EXPECT_NE(small_icon, nullptr);

    const HRSRC manifest = FindResourceW(image, MAKEINTRESOURCEW(1), RT_MANIFEST);
    ASSERT_NE(manifest, nullptr);
    // The manifest is read as raw bytes and searched for each fragment below as plain text.
    const std::string text(static_cast<const char*>(LockResource(LoadResource(image, manifest))),
                           SizeofResource(image, manifest));
    for (const char* setting :
         {"<dpiAwareness", ">PerMonitorV2<", ">UTF-8<", "{8e0f7a12-bfb3-4fe8-b9a5-48fd50a15a9a}"}) {
        EXPECT_NE(text.find(setting), std::string::npos) << setting;
    }
    FreeLibrary(image);

    EXPECT_EQ(version_string(file, L"ProductName"), L"Tallyra");
    EXPECT_EQ(version_string(file, L"ProductVersion"), TALLYRA_VERSION);
}

// Without --no-web-view the test build needs WebView2, which wine lacks. It must end with a
// nonzero code, say so on standard error and leave no window behind.
TEST(Program, WithoutAWebViewRuntimeEndsWithTheErrorText) {
    Process program(L"tallyra-test-build.exe", L"");
    program.close_input();
    EXPECT_NE(program.wait(kPatience), 0u);
    EXPECT_NE(program.errors().find("error while running Tallyra: "), std::string::npos)
        << program.errors();
    EXPECT_EQ(FindWindowW(L"nl.orvo.tallyra.window", nullptr), nullptr);
}

TEST(Program, ASecondStartBringsTheWindowBackAndTheExitEventEndsIt) {
    // Minimizing the first instance's window makes it visible below whether the second start
    // brought it back.
    Process first(L"tallyra-test-build.exe", L"--no-web-view");
    const HWND window = visible_main_window();
    ASSERT_NE(window, nullptr) << "no window within the patience: " << first.errors();
    ShowWindow(window, SW_MINIMIZE);
    ASSERT_TRUE(becomes(window, [](HWND w) { return IsIconic(w) != FALSE; }));

    Process second(L"tallyra-test-build.exe", L"--no-web-view");
    // The second start ends with 0 after handing over, and the first instance restores its window.
    EXPECT_EQ(second.wait(kPatience), 0u) << second.errors();
    EXPECT_TRUE(becomes(window, [](HWND w) { return !IsIconic(w) && IsWindowVisible(w); }));

    // The setter tool sets the exit event, and the first instance must then end with 0.
    Process tool(L"tallyra-exit-event.exe", L"");
    tool.close_input();
    EXPECT_EQ(tool.wait(kPatience), 0u);
    EXPECT_EQ(first.wait(kPatience), 0u) << first.errors();
}

// The placement the program writes as it ends (window.json in the roaming
// application data) brings the next start's window back where it was.
TEST(Program, TheWindowComesBackWhereItWas) {
    // The stored placement is removed first, so the first start cannot take its position from an
    // earlier run.
    const auto roaming = roaming_app_data();
    ASSERT_TRUE(roaming.has_value());
    const std::filesystem::path stored = *roaming / "nl.orvo.tallyra" / "window.json";
    std::filesystem::remove(stored);
    RECT moved{};
    {
        Process first(L"tallyra-test-build.exe", L"--no-web-view");
        const HWND window = visible_main_window();
        ASSERT_NE(window, nullptr) << "no window within the patience: " << first.errors();
        // SWP_NOSIZE keeps the size, so only the position changes.
        ASSERT_TRUE(SetWindowPos(window, nullptr, 123, 87, 0, 0, SWP_NOSIZE | SWP_NOZORDER));
        // The move may take effect later, so this waits until the rectangle reports it before
        // recording it.
        ASSERT_TRUE(becomes(window, [](HWND w) {
            RECT now{};
            return GetWindowRect(w, &now) && now.left == 123 && now.top == 87;
        }));
        GetWindowRect(window, &moved);
        Process tool(L"tallyra-exit-event.exe", L"");
        tool.close_input();
        EXPECT_EQ(tool.wait(kPatience), 0u);
        EXPECT_EQ(first.wait(kPatience), 0u) << first.errors();
    }
    // The file must exist after a normal end, since that is when the placement is written.
    EXPECT_TRUE(std::filesystem::is_regular_file(stored)) << stored;

    Process again(L"tallyra-test-build.exe", L"--no-web-view");
    const HWND window = visible_main_window();
    ASSERT_NE(window, nullptr) << again.errors();
    RECT restored{};
    GetWindowRect(window, &restored);
    // Position and size must both match the rectangle recorded before the first program ended.
    EXPECT_EQ(restored.left, moved.left);
    EXPECT_EQ(restored.top, moved.top);
    EXPECT_EQ(restored.right - restored.left, moved.right - moved.left);
    EXPECT_EQ(restored.bottom - restored.top, moved.bottom - moved.top);
    // Ends the second instance the same way, so it leaves nothing running for later tests.
    Process tool(L"tallyra-exit-event.exe", L"");
    tool.close_input();
    EXPECT_EQ(tool.wait(kPatience), 0u);
    EXPECT_EQ(again.wait(kPatience), 0u) << again.errors();
}

} // namespace
} // namespace tallyra::win32
